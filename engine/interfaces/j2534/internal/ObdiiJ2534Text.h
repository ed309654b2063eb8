#pragma once
// The texts of the pass-thru driver: the standard's status descriptions and
// protocol names, and printing of translated debug texts.
#include <cstdint>

#include "foundation/YString.h"

// The description of a pass-thru status code (translated).
YString GetJ2534ErrorText(long status);
// The standard's name of a ProtocolID; "UNKNOWN" for others.
const char* GetJ2534ProtocolName(unsigned long protocolId);

// Prints a debug text through the translation hook. A translation whose
// conversions differ from the English format's is not used, so a faulty
// catalog can never make the print read arguments that were not passed.
void ObdiiJ2534PrintTranslated(uint32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
