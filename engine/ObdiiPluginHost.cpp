/*
 * Implements the functions a plug-in can call back into the engine: reading and writing its
 * settings and printing a debug line. The plug-in obtains them by id from
 * ObdiiPluginHost_GetFunction, using the handle it was given at initialisation. The setting
 * functions turn that handle back into the ObdiiPlugin, reach the context's host callbacks through
 * it and convert texts between the plug-in's UTF-8 and the engine's ANSI encoding.
 */
#include "engine/ObdiiPluginHost.h"

#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPlugin.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YEncoding.h"

namespace {

// The handle must be the ObdiiPlugin pointer given to Plugin_Initialize, since the cast cannot
// check it. Only null is caught.
const ObdiiHostCallbacks* CallbacksOf(void* handle) {
  return handle ? &static_cast<ObdiiPlugin*>(handle)->GetContext()->GetHostCallbacks() : nullptr;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

YString FromUtf8(const char* text) {
  YString converted;
  YUtf8TextToAnsi(text, converted);
  return converted;
}

// Common path of both setters. isText tells the callback which of text and number counts; the
// other is a filler. The names are converted here, but text must arrive already converted.
uint32_t Write(void* handle, const char* firstName, const char* secondName, const char* text, double number,
               int32_t isText) {
  const ObdiiHostCallbacks* callbacks = CallbacksOf(handle);
  if (!callbacks) return OBDII_PLUGIN_SETTING_FAILED;
  const int32_t stored =
      callbacks->CallWritePluginSetting(FromUtf8(firstName), FromUtf8(secondName), text, number, isText);
  return stored ? OBDII_PLUGIN_SETTING_OK : OBDII_PLUGIN_SETTING_FAILED;
}

// Erases the signature so that one lookup can return functions of different types. The plug-in
// must cast the result back to the type of its id before calling it.
template <typename Function>
ObdiiPluginHostFunction Untyped(Function function) {
  return reinterpret_cast<ObdiiPluginHostFunction>(function);
}

}  // namespace

// Answers null until Load has stored the API version, and again after unloading has reset it to 0.
ObdiiPluginHostFunction ObdiiPluginHost_GetFunction(void* handle, uint32_t id) {
  if (!handle || static_cast<ObdiiPlugin*>(handle)->GetApiVersion() != OBDII_PLUGIN_API_VERSION) return nullptr;
  switch (id) {
    case OBDII_PLUGIN_HOST_WRITE_SETTING_STRING:
      return Untyped(&ObdiiPluginHost_WriteSettingString);
    case OBDII_PLUGIN_HOST_WRITE_SETTING_NUMBER:
      return Untyped(&ObdiiPluginHost_WriteSettingNumber);
    case OBDII_PLUGIN_HOST_READ_SETTING_STRING:
      return Untyped(&ObdiiPluginHost_ReadSettingString);
    case OBDII_PLUGIN_HOST_READ_SETTING_NUMBER:
      return Untyped(&ObdiiPluginHost_ReadSettingNumber);
    case OBDII_PLUGIN_HOST_DEBUG_PRINT:
      return Untyped(&ObdiiPluginHost_DebugPrint);
    default:
      return nullptr;
  }
}

uint32_t ObdiiPluginHost_WriteSettingString(void* handle, const char* firstName, const char* secondName,
                                            const char* text) {
  return Write(handle, firstName, secondName, FromUtf8(text), 0.0, 1);
}

uint32_t ObdiiPluginHost_WriteSettingNumber(void* handle, const char* firstName, const char* secondName, double value) {
  return Write(handle, firstName, secondName, "", value, 0);
}

uint32_t ObdiiPluginHost_ReadSettingString(void* handle, const char* firstName, const char* secondName, char* buffer,
                                           uint32_t size) {
  const ObdiiHostCallbacks* callbacks = CallbacksOf(handle);
  if (!callbacks) return OBDII_PLUGIN_SETTING_FAILED;
  YString text;
  if (!callbacks->CallReadPluginSetting(FromUtf8(firstName), FromUtf8(secondName), &text, nullptr, 1)) {
    return OBDII_PLUGIN_SETTING_FAILED;
  }
  // The length is measured after conversion, because a character of one byte in ANSI can take two
  // or more in UTF-8.
  YString utf8;
  YAnsiTextToUtf8(text, utf8);
  const uint32_t length = static_cast<uint32_t>(utf8.Length());
  // The test for size 0 comes before the subtraction, which would otherwise wrap to a huge limit.
  // When the buffer is refused nothing is written to it.
  if (!buffer || size == 0 || length >= size - 1) return OBDII_PLUGIN_SETTING_BUFFER_TOO_SMALL;
  memcpy(buffer, utf8.c_str(), length + 1);
  return OBDII_PLUGIN_SETTING_OK;
}

uint32_t ObdiiPluginHost_ReadSettingNumber(void* handle, const char* firstName, const char* secondName, double* value) {
  const ObdiiHostCallbacks* callbacks = CallbacksOf(handle);
  if (!callbacks || !value) return OBDII_PLUGIN_SETTING_FAILED;
  // Only fills the callback's text argument; the final 0 asks for the number, and the text is
  // dropped.
  YString text;
  return callbacks->CallReadPluginSetting(FromUtf8(firstName), FromUtf8(secondName), &text, value, 0)
             ? OBDII_PLUGIN_SETTING_OK
             : OBDII_PLUGIN_SETTING_FAILED;
}

uint32_t ObdiiPluginHost_DebugPrint(const char* text) {
  // Printed through "%s" so that percent signs in the plug-in's text are not taken as format
  // directives.
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s", OrEmpty(text));
  return 0;
}
