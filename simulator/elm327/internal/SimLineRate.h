#pragma once
// The rate the host set on a pseudo-terminal, read on its master side (any
// rate, through termios2); 0 when it cannot be read.
#include <cstdint>

uint32_t SimReadLineRate(int masterFd);
