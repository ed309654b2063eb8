#pragma once
// Waits for the worker thread (the close sequence, New and the log opens)
// while its events keep flowing, up to a limit: a stuck driver must not keep
// the program from closing. False, with an error line, when the limit is
// reached.
bool WaitForWorker(const char* what, bool (*done)());
