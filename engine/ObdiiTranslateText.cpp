#include "engine/ObdiiTranslateText.h"

#include <atomic>

namespace {
std::atomic<ObdiiTranslateFunction> g_translate{nullptr};
}  // namespace

YString Obdii_TranslateText(const char* text) {
  ObdiiTranslateFunction function = g_translate.load();
  return function ? function(text) : YString(text);
}

void Obdii_SetTranslateFunction(ObdiiTranslateFunction function) { g_translate.store(function); }
