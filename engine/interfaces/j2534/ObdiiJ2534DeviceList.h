#pragma once
// The list of installed pass-thru devices. Each device is described by a JSON
// device file ("*.json") in /usr/share/passthru/, ~/.passthru/ or the
// "passthru" folder of the program's data folder:
//   { "NAME": "...", "VENDOR": "...", "FUNCTION_LIB": "/absolute/lib.so",
//     "API_VERSION": "04.04", "ISO15765": true, "J1850VPW": 1, ... }
// Key names ignore case; API_VERSION is "04.04" (the default) or "02.02"; the
// protocol flags are the standard's protocol names with true or non-zero.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"

enum : uint32_t {
  OBDII_J2534_API_0202 = 0x0202,
  OBDII_J2534_API_0404 = 0x0404,
};

struct ObdiiJ2534Device {
  YString name;
  YString vendor;
  YString library;  // FUNCTION_LIB
  uint32_t apiVersion = OBDII_J2534_API_0404;
  YArrayString protocols;  // the protocol flags that are set
  YString file;            // the device file it came from

  // The name shown to the user: 02.02 devices are marked " (v02.02)".
  YString GetDisplayName() const;
};

// Device files larger than this are refused unread.
inline constexpr size_t kObdiiJ2534DeviceFileMaxBytes = 64 * 1024;

// Parses one device file's text; false with the reason in `error`.
bool ObdiiParseJ2534DeviceFile(const char* text, size_t size, ObdiiJ2534Device& device, YString& error);

// The folders device files are read from, each ending with "/", in order.
std::vector<std::string> ObdiiGetJ2534DeviceFolders();

// Reads the device files of the folders (by file name within a folder) and
// returns the API 04.04 devices first, then the API 02.02 ones. Files that
// cannot be read or parsed are traced and skipped.
std::vector<ObdiiJ2534Device> ObdiiListJ2534Devices(const std::vector<std::string>& folders);
