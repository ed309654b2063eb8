// The program's entry: registers the windows of the other subsystems with
// the application shell, then hands over to wxWidgets with VexdralApp as the
// application object.
#include <wx/app.h>

#include <cstdio>
#include <stdexcept>

#include "ProgramWindows.h"
#include "app/shell/VexdralApp.h"

int main(int argc, char** argv) {
  try {
    RegisterProgramWindows();
  } catch (const std::invalid_argument& incomplete) {
    std::fprintf(stderr, "vexdral: %s\n", incomplete.what());
    return 1;
  }
  wxApp::SetInstance(new VexdralApp);
  return wxEntry(argc, argv);
}
