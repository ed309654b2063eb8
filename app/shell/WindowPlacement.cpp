#include "app/shell/WindowPlacement.h"

#include <algorithm>

namespace {

// A size a person can work in, where the display allows it.
const wxSize kUsableSize(1024, 700);
// How much of the window's top edge must show for it to be dragged back.
constexpr int kTitleBarHeight = 32;
constexpr int kTitleBarGrip = 64;

wxRect CentredIn(const wxSize& size, const wxRect& area) {
  const wxSize fitted(std::min(size.x, area.width), std::min(size.y, area.height));
  return wxRect(area.x + (area.width - fitted.x) / 2, area.y + (area.height - fitted.y) / 2, fitted.x, fitted.y);
}

}  // namespace

wxRect FirstStartWindowRect(const wxRect& workArea) {
  const wxSize share(workArea.width * 3 / 4, workArea.height * 3 / 4);
  return CentredIn(wxSize(std::max(share.x, kUsableSize.x), std::max(share.y, kUsableSize.y)), workArea);
}

wxRect KeepWindowOnArea(const wxRect& stored, const wxRect& workArea) {
  if (stored.width <= 0 || stored.height <= 0) return FirstStartWindowRect(workArea);
  const bool fits = stored.width <= workArea.width && stored.height <= workArea.height;
  const wxRect titleBar(stored.x, stored.y, stored.width, kTitleBarHeight);
  const wxRect shown = titleBar.Intersect(workArea);
  const bool reachable = shown.height > 0 && shown.width >= std::min(kTitleBarGrip, stored.width);
  if (fits && reachable) return stored;
  return CentredIn(stored.GetSize(), workArea);
}
