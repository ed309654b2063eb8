/*
 * Holds the hook in one atomic pointer, loaded once per call so that the null test and the call
 * use the same function.
 */
#include "vector-dashboard/KelvoTranslateText.h"

#include <atomic>

namespace {

std::atomic<KelvoTranslateFunction> g_translate{nullptr};

}  // namespace

YString Kelvo_TranslateText(const char* text) {
  KelvoTranslateFunction function = g_translate.load();
  return function ? function(text) : YString(text);
}

void Kelvo_SetTranslateFunction(KelvoTranslateFunction function) { g_translate.store(function); }
