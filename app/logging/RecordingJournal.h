#pragma once
// The journal of a recording: "recording.journal" in the user's data folder
// (see engine/logfile/LogJournal.h). The worker starts it when a recording
// starts and stops it when the recording ends; a clean save of the log, a
// new log or an opened one removes it; at the next start a journal left
// behind is offered back (LogFileController::AskToRecoverInterruptedRecording).
#include <wx/string.h>

#include <string>

std::string GetRecordingJournalPath();
// A recording starts: the journal is made anew from the log as it is (its
// start time, vehicle data and frames so far). False when it cannot be made
// (TakeRecordingJournalFailure then says why): the recording goes on without
// it.
bool StartRecordingJournal();
// The recording ended: what is buffered goes to the file.
void StopRecordingJournal();
// Once per failure of the journal (it could not be made, or a write failed,
// as on a full disk): true, with the sentence that tells the person so.
// Cheap while all is well: the worker asks on every pass.
bool TakeRecordingJournalFailure(wxString& message);
// Whether the log's journal has failed: what is recorded lives in memory
// only until the log is saved.
bool IsRecordingJournalFailed();
