#pragma once
// The hook through which the vector dashboard engine passes its user-visible
// English texts (type names, layer descriptions). Without an installed
// translation function a text comes back unchanged; the host installs its
// catalog lookup at start-up.
#include "foundation/YString.h"

typedef YString (*KelvoTranslateFunction)(const char* text);

YString Kelvo_TranslateText(const char* text);
// Null removes the installed function.
void Kelvo_SetTranslateFunction(KelvoTranslateFunction function);

// Marks a literal for the message catalog where it is stored rather than
// translated on the spot (tables); it is translated when shown.
#define KELVO_TRANSLATABLE(text) text
