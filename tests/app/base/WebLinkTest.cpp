// Web links go to the opener, which tests replace.
#include "app/base/WebLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/AppIdentity.h"

namespace {

TEST(WebLink, OpensTheAddressThroughTheOpener) {
  std::vector<std::string> opened;
  // Records each address and returns false as if opening had failed; the second address must still
  // arrive.
  SetWebLinkOpenerForTesting([&](const wxString& address) {
    opened.push_back(address.utf8_str().data());
    return false;
  });
  OpenWebLink(GetHelpContentsAddress());
  OpenWebLink("file:///nowhere/at/all.html");
  // The opener holds a reference to the local vector, so it is removed before the assertion below
  // can leave the test.
  SetWebLinkOpenerForTesting(nullptr);
  ASSERT_EQ(2u, opened.size());
  EXPECT_EQ(std::string(GetHelpContentsAddress().utf8_str().data()), opened[0]);
  EXPECT_EQ("file:///nowhere/at/all.html", opened[1]);
}

}  // namespace
