#pragma once
// The host functions a plug-in reaches through the lookup it receives in
// Plugin_Initialize: settings storage (through host slots 5 and 6) and debug
// output. The handle is the ObdiiPlugin the engine passed.
#include <cstdint>

#include "engine/ObdiiPluginApi.h"

extern "C" {

// Null for an id outside 1 to 5, and for every id while the plug-in's API
// version is not 1.
ObdiiPluginHostFunction ObdiiPluginHost_GetFunction(void* handle, uint32_t id);

uint32_t ObdiiPluginHost_WriteSettingString(void* handle, const char* firstName, const char* secondName,
                                            const char* text);
uint32_t ObdiiPluginHost_WriteSettingNumber(void* handle, const char* firstName, const char* secondName, double value);
// 3 (and nothing written) unless the text with its NUL fits with a byte to
// spare.
uint32_t ObdiiPluginHost_ReadSettingString(void* handle, const char* firstName, const char* secondName, char* buffer,
                                           uint32_t size);
uint32_t ObdiiPluginHost_ReadSettingNumber(void* handle, const char* firstName, const char* secondName, double* value);
// Writes the text at debug level 1.
uint32_t ObdiiPluginHost_DebugPrint(const char* text);

}  // extern "C"
