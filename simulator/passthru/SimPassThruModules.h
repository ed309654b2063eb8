#pragma once
// The vendor ioctls of two data-acquisition modules read through the
// pass-thru device: the Kiltrax temperature module (channels 1-6, ioctl ids
// 0x10010-0x10015 on a connected channel; the input is a 32-bit count of
// room, the output that many 32-bit readings, and the module writes back the
// count it filled) and the Ulvoz pod (channels 1-4, ioctl ids 0x10000-0x10003
// on channel id 0; the output is one 32-bit reading). Their readings come
// from the device's configuration.
#include "simulator/passthru/SimPassThruConfig.h"

bool SimPassThruIsKiltraxIoctl(unsigned long ioctlId);
bool SimPassThruIsUlvozIoctl(unsigned long ioctlId);

long SimPassThruKiltraxIoctl(const SimPassThruConfig& config, unsigned long ioctlId, void* input, void* output);
long SimPassThruUlvozIoctl(const SimPassThruConfig& config, unsigned long ioctlId, void* output);
