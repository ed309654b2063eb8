#include "app/worker/EngineDrivers.h"

#include "engine/ObdiiInterfaceFactory.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "engine/interfaces/autotap/ObdiiInterfaceAutotap.h"
#include "engine/interfaces/avt/ObdiiInterfaceAVT.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/j2534/ObdiiJ2534Install.h"
#include "engine/interfaces/ozen/ObdiiInterfaceOzen.h"
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"
#include "engine/ports/ObdiiDataPortFactory.h"

void InstallEngineDrivers() {
  // Every port setting but "AUTO" names its port: a serial device, a TCP or
  // UDP endpoint, the T21's USB device.
  ObdiiRegisterDataPortOpener(&ObdiiOpenDataPort);
  ObdiiInstallJ2534Driver();
  ObdiiInstallElm32xDriver();
  ObdiiInstallAutotapDriver();
  ObdiiInstallAVTDriver();
  ObdiiInstallOzenDriver();
  ObdiiInstallT16Driver();
  ObdiiInstallAuxInputs();
}
