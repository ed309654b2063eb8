// The program's entry: registers the windows of the other subsystems with
// the application shell, then hands over to wxWidgets with VexdralApp as the
// application object.
#include <wx/app.h>

#include "ProgramWindows.h"
#include "app/shell/VexdralApp.h"

int main(int argc, char** argv) {
  RegisterProgramWindows();
  wxApp::SetInstance(new VexdralApp);
  return wxEntry(argc, argv);
}
