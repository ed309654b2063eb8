#pragma once
// The rule for shared libraries the engine loads (pass-thru libraries and
// plug-ins): whoever may change the file, or the folders above it, could run
// code in this program. So the library must be an absolute path to a
// regular file (not a symbolic link) owned by root or by the user and that
// neither group nor others may write; every folder on its path likewise,
// except that a folder with the sticky bit (/tmp) may be writable by others,
// since they cannot replace what they do not own there. The file that was
// checked is the file that is loaded: it is opened once, checked through
// that handle, and loaded through the handle too, so a file put in its place
// after the check is never run. The loader's reasons name no file: the
// name it knows the file by is not the path the person gave.
#include "foundation/YString.h"

class ObdiiLibraryFile {
 public:
  ObdiiLibraryFile() = default;
  ObdiiLibraryFile(const ObdiiLibraryFile&) = delete;
  ObdiiLibraryFile& operator=(const ObdiiLibraryFile&) = delete;
  ~ObdiiLibraryFile();

  // Opens the library at `path` and checks it; false with the reason when
  // it may not be loaded.
  bool Open(const char* path, YString& reason);
  // Loads the file opened (dlopen with RTLD_NOW | RTLD_LOCAL); null with the
  // loader's reason. The handle is the caller's to dlclose.
  void* Load(YString& reason);
  // The address of an export of a loaded library; null with the loader's
  // reason ("undefined symbol: NAME").
  static void* FindSymbol(void* handle, const char* name, YString& reason);

 private:
  int fd_ = -1;
};
