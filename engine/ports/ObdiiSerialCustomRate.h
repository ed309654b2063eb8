#pragma once
// Rates outside the termios set (10400 for ISO 9141 adapters, 150000 for a
// wideband controller) go through the kernel's termios2 with BOTHER. Its
// header clashes with <termios.h>, so this lives in a unit of its own.
#include <cstdint>

// Sets both directions of the open tty to the rate; false with errno set.
bool ObdiiSetCustomSerialRate(int fd, uint32_t rate);
