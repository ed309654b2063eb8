/*
 * Replaces only the speed settings of an open tty, keeping its other modes by reading them first.
 */
#include "engine/ports/ObdiiSerialCustomRate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool ObdiiSetCustomSerialRate(int fd, uint32_t rate) {
  termios2 settings;
  if (ioctl(fd, TCGETS2, &settings) != 0) return false;
  // The old speed codes must be cleared first, or their bits would mix with BOTHER.
  settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  settings.c_ispeed = rate;
  settings.c_ospeed = rate;
  return ioctl(fd, TCSETS2, &settings) == 0;
}
