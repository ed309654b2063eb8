/*
 * Builds the list of font face names once, on first use, then hands out copies, adding unknown
 * faces at the end, outside the sort order, where later calls find them too.
 */
#include "vector-dashboard/KelvoFaceNames.h"

#include <mutex>

#include "nivragfex/YGBuiltinFonts.h"
#include "nivragfex/YGFontFiles.h"

namespace {

YArrayString ListFaceNames() {
  YArrayString names;
  YGGetBuiltinFontNames(names);
  for (const YString& family : YGInstalledFontFamilies()) names.Add(family);
  names.RemoveDuplicates(true);
  names.Sort(true, true);
  return names;
}

}  // namespace

YArrayString KelvoFaceNamesWith(const YString& face) {
  static std::mutex mutex;
  static YArrayString names = ListFaceNames();
  // The returned copy is made before this lock is released.
  std::lock_guard<std::mutex> lock(mutex);
  bool listed = false;
  for (uint32_t i = 0; i < names.GetCount() && !listed; ++i) listed = names.GetAt(i) == face;
  if (!listed) names.Add(face);
  return names;
}
