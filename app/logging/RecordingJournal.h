#pragma once
// The journal of a recording: "recording.journal" in the user's data folder
// (see engine/logfile/LogJournal.h). The worker starts it when a recording
// starts and stops it when the recording ends; a clean save of the log, a
// new log or an opened one removes it; at the next start a journal left
// behind is offered back (LogFileController::OfferInterruptedRecording).
#include <string>

std::string GetRecordingJournalPath();
// A recording starts: the journal is made anew from the log as it is (its
// start time, vehicle data and frames so far). False, with a debug line,
// when it cannot be made: the recording goes on without it.
bool StartRecordingJournal();
// The recording ended: what is buffered goes to the file.
void StopRecordingJournal();
