#pragma once
// The pass-thru status of a failed call and the text PassThruGetLastError
// gives for it afterwards (the device's last failure, at most 79 characters
// as J2534 allows). The library keeps no per-thread storage: a host that
// unloads it leaves nothing of it behind in its threads.
#include <string>

// Records `text` (or the status's standard description when null) as the
// last error and returns `status`.
long SimPassThruFail(long status, const char* text = nullptr);
// The last error text; empty before the first failure.
std::string SimPassThruLastError();
