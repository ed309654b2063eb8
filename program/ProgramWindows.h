#pragma once
// The windows and dialogs of the other subsystems, for the application
// shell: the tool windows, the logging control panel, the dialogs (the
// dashboard items' settings dialogs among them), the vehicle manager, the
// calculator, the designer and the dashboard tabs.
#include "app/shell/WindowCreators.h"

// The program's whole set, one creator per kind.
WindowCreators ProgramWindowCreators();
// Installs the set with the shell (std::invalid_argument when it is
// incomplete). The program's entry calls it before the application starts; so do tests
// that run the whole program.
void RegisterProgramWindows();
