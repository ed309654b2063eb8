#pragma once
// The script PID file (".psf"): one script PID's definition as an XML
// document, saved as a zlib-encoded stream. A reader takes that form and
// plain XML text alike, under any root element that holds the definition's
// element. No windows: the script list asks for the path and reports.
#include "engine/PidScriptDefinition.h"

class YStream;

// The root element's name; readers do not look at it.
constexpr const char* kPidScriptFileRoot = "pyroltj2534_pid_script_file";

enum class PidScriptFileResult {
  Ok,
  LoadFailed,   // not readable as XML
  TooLarge,     // past the bound of a script file ("file too large")
  Invalid,      // XML without a root or without the definition's element
};

// The most text a script file holds, for its reader and its writer alike:
// a definition that does not fit is neither written nor read (TooLarge),
// so that every file written reads again and every definition read can be
// written again.
uint64_t GetPidScriptFileBound();
bool PidScriptFitsFile(const PidScriptDefinition& definition);

// On anything but Ok the definition is left as it was. Absent elements
// read as empty texts and zero numbers.
PidScriptFileResult ReadPidScriptFile(const char* path, PidScriptDefinition& definition);
PidScriptFileResult ReadPidScriptStream(YStream* stream, PidScriptDefinition& definition);

// The file is written beside its target and renamed over it, so a failed
// save leaves the old file; false on failure, and for a definition that
// does not fit (with "File too large" as the reason of the failed write,
// YTakeWriteFailure).
bool WritePidScriptFile(const char* path, const PidScriptDefinition& definition);
bool WritePidScriptStream(YStream* stream, const PidScriptDefinition& definition);
