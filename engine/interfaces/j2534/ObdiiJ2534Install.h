#pragma once
// Makes the engine's interface factory create the pass-thru driver for the
// interface type "J2534". Called by the program at start-up (and by tests)
// before any connection opens.
void ObdiiInstallJ2534Driver();
