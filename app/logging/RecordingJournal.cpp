#include "app/logging/RecordingJournal.h"

#include "engine/logfile/LogFileFacade.h"
#include "foundation/YFolders.h"

std::string GetRecordingJournalPath() { return std::string(YGetAppDataFolder(true).c_str()) + "recording.journal"; }

bool StartRecordingJournal() { return LogFile_StartJournal(GetRecordingJournalPath().c_str()); }

void StopRecordingJournal() { LogFile_StopJournal(); }
