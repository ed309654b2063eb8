/*
 * Sends a web address to the opener a test has set, or to the default browser while that is empty.
 */
#include "app/base/WebLink.h"

#include <wx/utils.h>

namespace {

WebLinkOpener& Opener() {
  static WebLinkOpener opener;
  return opener;
}

}  // namespace

void OpenWebLink(const wxString& address) {
  if (Opener()) {
    Opener()(address);
  } else {
    wxLaunchDefaultBrowser(address);
  }
}

void SetWebLinkOpenerForTesting(WebLinkOpener opener) { Opener() = std::move(opener); }
