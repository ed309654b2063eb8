// The simulated pass-thru device's configuration text, as read from the
// environment: any text parses or is refused with a message, and a parsed
// configuration describes a vehicle within its limits.
#include "FuzzCommon.h"
#include "simulator/passthru/SimPassThruConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SimPassThruConfig config;
  std::string error;
  if (!SimPassThruParseConfig(text, config, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(config.vin.size() <= 17);
  FUZZ_CHECK(config.responseDelayMs >= -1 && config.responseDelayMs <= 10000);
  const SimVehicleConfig vehicle = SimPassThruVehicleConfig(config);
  FUZZ_CHECK(vehicle.ecus.empty() == config.silent);
  FUZZ_CHECK(config.drive.launchSeconds >= 0 && config.drive.launchSeconds <= 3600);
  FUZZ_CHECK(config.drive.startSeconds >= 0 && config.drive.startSeconds <= 3600);
  FUZZ_CHECK(config.drive.fromSeconds >= 0 && config.drive.fromSeconds <= 3600);
  return 0;
}
