/*
 * Compares plug-in paths by resolving both sides through realpath on each call, with nothing
 * cached.
 */
#include "ui/parameters/PluginPaths.h"

#include <climits>
#include <cstdlib>
#include <memory>

wxString CanonicalPluginPath(const wxString& path) {
  // Given a null buffer, realpath allocates the result, which free must release.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.utf8_str().data(), nullptr), &std::free);
  return resolved ? wxString::FromUTF8(resolved.get()) : path;
}

bool IsPluginPathListed(const wxArrayString& listed, const wxString& path) {
  const wxString wanted = CanonicalPluginPath(path);
  for (const wxString& entry : listed)
    if (CanonicalPluginPath(entry) == wanted) return true;
  return false;
}
