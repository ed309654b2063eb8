#pragma once
// The pass-thru status of a failed call and the text PassThruGetLastError
// gives for it afterwards (per thread, at most 79 characters as J2534 allows).

// Records `text` (or the status's standard description when null) as the
// last error of this thread and returns `status`.
long SimPassThruFail(long status, const char* text = nullptr);
// The last error text of this thread; empty before the first failure.
const char* SimPassThruLastError();
