#pragma once
// The rule for shared libraries the engine loads (pass-thru libraries and
// plug-ins): an absolute path to a regular file that neither group nor others
// may write, since whoever may write it could run code in this program.
#include "foundation/YString.h"

// Whether the library at `path` may be loaded; the reason when not.
bool ObdiiCheckLibraryFile(const char* path, YString& reason);
