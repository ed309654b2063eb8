/*
 * Works out the user's and the program's folders from environment variables, the account database
 * and the place of the running executable. The settings and data getters share one path builder,
 * which also creates the folders; the program data getter only looks for its folder and creates
 * nothing. No result is cached, so a changed variable shows in the next call. The only state is
 * the override folder, guarded by a mutex.
 */
#include "foundation/YFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

YString AccountHome() {
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null found when the user has no entry, so both are checked. The
  // strings of entry lie in buffer, so the result is built while buffer still exists.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir)
    return YString(found->pw_dir);
  return YString();
}

void AppendSeparator(YString& path) {
  if (!path.EndsWith('/')) path.Append('/');
}

// Makes every missing folder of the path, private to the user as the XDG
// folders are.
void MakeFolders(const YString& path) {
  // Starting at 1 leaves out the root, and the pass with i equal to the length makes the last
  // folder: "/a/b" gives "/a", then "/a/b".
  for (int32_t i = 1; i <= path.Length(); ++i) {
    if (i < path.Length() && path[i] != '/') continue;
    YString prefix = path.Left(i);
    // A folder that already exists is left as it is, its mode included, so repeated calls change
    // nothing.
    mkdir(prefix.c_str(), 0700);
  }
}

std::mutex g_dataFolderLock;
YString g_dataFolderOverride;

YString ExecutableFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating null, so one byte is held back for it.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return YString();
  path[length] = '\0';
  char* slash = strrchr(path, '/');
  if (!slash) return YString();
  *slash = '\0';
  return YString(path);
}

bool IsFolder(const YString& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsInside(const YString& path, const char* folder) {
  YString prefix(folder);
  // The separator keeps out siblings that share the prefix: for the folder "/src/build",
  // "/src/build/bin" is inside and "/src/build2" is not.
  AppendSeparator(prefix);
  return path == folder || path.StartsWith(prefix.c_str());
}

YString LocateProgramDataFolder() {
  YString executable = ExecutableFolder();
  YString installed = executable + "/../share/vexdral";
  if (!executable.IsEmpty() && IsFolder(installed)) return installed;
  if (!executable.IsEmpty() && IsInside(executable, VEXDRAL_BUILD_ROOT)) return YString(VEXDRAL_BUILD_DATA_DIR);
  return installed;
}

}  // namespace

YString YPathSeparator() { return YString("/"); }

YString YGetHomeFolder(bool withSeparator) {
  YString home;
  if (const char* value = NonEmptyVariable("HOME")) home = value;
  if (home.IsEmpty()) home = AccountHome();
  if (home.IsEmpty()) home = ".";
  if (withSeparator) AppendSeparator(home);
  return home;
}

namespace {

// $variable when it holds an absolute path, else the home folder's fallback,
// plus the program's own folder, created when missing.
YString XdgProgramFolder(const char* variable, const char* homeFallback, bool withSeparator) {
  YString folder;
  const char* xdg = NonEmptyVariable(variable);
  if (xdg && xdg[0] == '/') {
    folder = xdg;
    AppendSeparator(folder);
  } else {
    folder = YGetHomeFolder(true) + homeFallback;
  }
  folder.Append("vexdral");
  MakeFolders(folder);
  if (withSeparator) folder.Append('/');
  return folder;
}

}  // namespace

YString YGetSettingsFolder(bool withSeparator) { return XdgProgramFolder("XDG_CONFIG_HOME", ".config/", withSeparator); }

YString YGetAppDataFolder(bool withSeparator) { return XdgProgramFolder("XDG_DATA_HOME", ".local/share/", withSeparator); }

YString YGetProgramDataFolder(bool withSeparator) {
  YString folder;
  {
    // The lock covers only the copy; the file system calls that locate the folder run without it.
    std::lock_guard<std::mutex> hold(g_dataFolderLock);
    folder = g_dataFolderOverride;
  }
  if (folder.IsEmpty()) folder = LocateProgramDataFolder();
  if (withSeparator) AppendSeparator(folder);
  return folder;
}

void YSetProgramDataFolderForTesting(const YString& folder) {
  std::lock_guard<std::mutex> hold(g_dataFolderLock);
  g_dataFolderOverride = folder;
}
