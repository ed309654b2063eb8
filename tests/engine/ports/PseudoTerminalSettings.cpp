// termios2 clashes with <termios.h>, so the settings are read in a unit of
// their own.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "PseudoTerminal.h"

LineSettings PseudoTerminal::Settings() const {
  termios2 settings = {};
  LineSettings line = {};
  // On the master side the ioctl reads the slave's settings.
  if (ioctl(master_, TCGETS2, &settings) != 0) return line;
  line.inputRate = settings.c_ispeed;
  line.outputRate = settings.c_ospeed;
  line.controlFlags = settings.c_cflag;
  line.inputFlags = settings.c_iflag;
  return line;
}
