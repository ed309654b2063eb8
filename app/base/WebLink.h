#pragma once
// Opens a web address in the user's browser. Failures are not reported: the
// caller has nothing better to offer.
#include <wx/string.h>

#include <functional>

void OpenWebLink(const wxString& address);

// Test seam: a non-empty opener replaces the browser; empty restores it.
typedef std::function<bool(const wxString& address)> WebLinkOpener;
void SetWebLinkOpenerForTesting(WebLinkOpener opener);
