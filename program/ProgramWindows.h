#pragma once
// The windows and dialogs of the other subsystems, registered with the
// application shell: the tool windows, the logging control panel, the
// connection dialogs, the vehicle manager and the calculator. The program's entry calls it
// before the application starts; so do tests that run the whole program.
void RegisterProgramWindows();
