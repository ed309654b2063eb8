#pragma once
// The hook through which the engine passes its user-visible English texts.
// Without an installed translation function a text comes back unchanged.
#include <cstdarg>
#include <cstdint>

#include "foundation/YString.h"

typedef YString (*ObdiiTranslateFunction)(const char* text);

YString Obdii_TranslateText(const char* text);
// Installed before the worker thread starts; null removes it.
void Obdii_SetTranslateFunction(ObdiiTranslateFunction function);

// Prints a debug line from an English format through the translation hook.
// A translation whose conversions differ from the format's is not used, so a
// faulty catalog can never make the print read arguments that were not passed.
void ObdiiDebugPrintTranslated(uint32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ObdiiDebugPrintTranslatedV(uint32_t level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
