#pragma once
// Why a log could not be read, written or stored, in words: the messages of
// the log's operations end with it.
#include <cstdint>

#include <wx/string.h>

// For a result of the data-log facade (LOGFILE_*) the system gives no words
// of its own; empty for success and for results it cannot tell.
wxString LogResultReason(uint32_t result);
// For a store into the vehicle database that failed with the database's
// code: no database open; else the system's reason for a write the disk
// refused (with the database's file, when known, probed for one), else
// that the database could not be written.
wxString StoreFailureReason(uint32_t code, const wxString& databasePath);
