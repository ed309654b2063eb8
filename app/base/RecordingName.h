#pragma once
// The name a save of a recording (a log, a dyno pull, a drag strip run)
// proposes when it has no file of its own: what was recorded and when it
// was, in local time, as "Dyno Pull 2026-12-16 19-19-24". The save dialog
// adds the kind's extension.
#include <ctime>

#include <wx/string.h>

wxString ProposedRecordingName(const wxString& what, time_t when);
