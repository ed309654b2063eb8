// termios2 clashes with <termios.h>, so the rate is read in a unit of its own.
#include "simulator/elm327/internal/SimLineRate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

uint32_t SimReadLineRate(int masterFd) {
  termios2 settings = {};
  if (ioctl(masterFd, TCGETS2, &settings) != 0) return 0;
  return settings.c_ospeed;
}
