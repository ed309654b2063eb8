#pragma once
// The temporary file a save writes before it renames it over its target.
// It lies in the target's folder (a rename never crosses file systems) under
// a hidden name of a fixed form, ".save-XXXXXXXX.tmp", short enough to fit
// wherever the target's name fits. The file stays locked (flock) while its
// save runs, so a save that was interrupted (the program killed) is told
// from one in progress: each new save removes the unlocked leftovers of
// ours in its folder.
#include <cstdio>
#include <string>

// Who may read the saved file.
enum class YSaveAccess {
  Shared,   // the target's permissions, else those of a new file (umask)
  Private,  // as Shared, less every group and other bit: 0600 for a new file
};

// Where a save of `path` writes: through a symbolic link to the file it
// names (the link stays); the path itself when it does not resolve.
std::string YResolveSaveTarget(const char* path);

// The temporary file of one save: created and locked on construction,
// removed on destruction unless it replaced its target.
class YSaveTemporary {
 public:
  // `target` is the resolved path the save replaces. Nothing is created for
  // a target that exists and may not be written. The save starts here: the
  // reason of an earlier failed write (YTakeWriteFailure) is forgotten, and
  // every step below that fails notes its own.
  YSaveTemporary(const std::string& target, YSaveAccess access);
  YSaveTemporary(const YSaveTemporary&) = delete;
  YSaveTemporary& operator=(const YSaveTemporary&) = delete;
  ~YSaveTemporary();

  // A stdio stream over the file (its own descriptor, so closing it keeps
  // the lock until the rename); null on failure. The caller closes it.
  FILE* OpenStream(const char* mode);
  // Makes what was written and flushed through the stream reach the disk;
  // false when that fails.
  bool Sync();
  // Renames the file over the target; false when that fails.
  bool ReplaceTarget();

 private:
  std::string target_;
  std::string name_;
  int fd_ = -1;
  bool replaced_ = false;
};

// Removes the temporary files that saves into `folder` left behind when
// they were killed: ours by name and owner, regular files, and locked by no
// save that still runs. The program calls it at start for the folders it
// saves to; every save calls it for its own folder.
void YRemoveSaveLeftovers(const std::string& folder);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, so
// that the save reports it, instead of ending the program with SIGXFSZ.
// Called once at start-up.
void YIgnoreFileSizeSignal();
