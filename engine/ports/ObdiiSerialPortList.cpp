// The device list of ObdiiDataPortRs232Posix and the name rule it opens by.
#include "engine/ports/ObdiiSerialPortList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"

namespace {

// No prefix here begins another one, so ObdiiIsSerialDeviceName can decide on the first match.
const char* const kSerialPrefixes[] = {"ttyS", "ttyUSB", "ttyACM", "rfcomm"};

bool Exists(const YString& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The serial core lists a fixed number of "ttyS" ports whether or not a UART
// answers at their addresses; those without one have the port type 0.
bool IsPlaceholder(const YString& device) {
  FILE* file = fopen((device + "/type").c_str(), "r");
  // A device without a readable type counts as real; only an explicit 0 marks a placeholder.
  if (!file) return false;
  int type = -1;
  const bool read = fscanf(file, "%d", &type) == 1;
  fclose(file);
  return read && type == 0;
}

}  // namespace

bool ObdiiIsSerialDeviceName(const char* name) {
  if (!name) return false;
  for (const char* prefix : kSerialPrefixes) {
    const size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0) continue;
    const char* digits = name + length;
    // A bare prefix is refused: "ttyS0" passes, while "ttyS" and "ttyS1a" do not.
    if (*digits == '\0') return false;
    for (const char* c = digits; *c; ++c) {
      // The cast matters because isdigit is undefined for negative char values other than EOF.
      if (!isdigit(static_cast<unsigned char>(*c))) return false;
    }
    return true;
  }
  return false;
}

YArrayString ObdiiDataPortRs232Posix::EnumValidPorts(const char* ttyClassFolder) {
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "ObdiiDataPortRs232Posix::EnumValidPorts()\n");
  YArrayString ports;
  DIR* folder = opendir(ttyClassFolder);
  if (!folder) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Failed to read the serial device list in %s!\n", ttyClassFolder);
    return ports;
  }
  while (const dirent* entry = readdir(folder)) {
    if (!ObdiiIsSerialDeviceName(entry->d_name)) continue;
    const YString device = YString(ttyClassFolder) + "/" + entry->d_name;
    // A tty without a driver link behind it is left out, and so is a port whose type reads 0. For
    // "ttyS0" the paths tested are "ttyS0/device/driver" and "ttyS0/type" under the class folder.
    // The bare name is stored, the form ObdiiIsSerialDeviceName accepts.
    if (Exists(device + "/device/driver") && !IsPlaceholder(device)) ports.Add(entry->d_name);
  }
  closedir(folder);
  return ports;
}

YArrayString ObdiiGetValidRs232Ports(const char* ttyClassFolder) {
  YArrayString ports = ObdiiDataPortRs232Posix::EnumValidPorts(ttyClassFolder);
  // readdir returns entries in no set order, so the sort is what makes the list the same from call
  // to call.
  ports.Sort(true, true);
  if (ObdiiGetDebugLevel() > 8) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Valid RS232 port list:\n");
    for (uint32_t i = 0; i < ports.GetCount(); ++i) {
      ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "Data Port: %s\n", ports.GetAt(i).c_str());
    }
  }
  return ports;
}
