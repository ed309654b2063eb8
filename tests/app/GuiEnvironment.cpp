/*
 * Registers a test environment that starts wxWidgets before the first test and cleans it up after
 * the last, but only if starting succeeded.
 */
#include "GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>

#include "tests/support/WxAssert.h"

namespace {

bool g_started = false;

class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InstallWxAssertHandler();
    if (!std::getenv("DISPLAY")) return;
    // Static, because the toolkit can keep using these pointers after SetUp returns.
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    g_started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    if (g_started) wxImage::AddHandler(new wxPNGHandler);
  }
  void TearDown() override {
    if (g_started) wxEntryCleanup();
  }
};

// Initialising this constant registers the environment, which googletest then owns and deletes.
const bool g_registered = (testing::AddGlobalTestEnvironment(new GuiEnvironment), true);

}  // namespace

bool IsGuiStarted() { return g_registered && g_started; }
