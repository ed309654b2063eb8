#pragma once
// The hook through which the engine passes its user-visible English texts.
// Without an installed translation function a text comes back unchanged.
#include "foundation/YString.h"

typedef YString (*ObdiiTranslateFunction)(const char* text);

YString Obdii_TranslateText(const char* text);
// Installed before the worker thread starts; null removes it.
void Obdii_SetTranslateFunction(ObdiiTranslateFunction function);
