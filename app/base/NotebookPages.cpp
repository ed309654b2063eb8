/*
 * Walks a window's children depth first, sizing the pages of each book it meets.
 */
#include "app/base/NotebookPages.h"

#include <wx/bookctrl.h>

void LayOutPagesAtBestSize(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
      for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        page->SetSize(page->GetBestSize());
        page->Layout();
      }
    }
    // Books are entered too, which reaches notebooks nested in pages.
    LayOutPagesAtBestSize(child);
  }
}
