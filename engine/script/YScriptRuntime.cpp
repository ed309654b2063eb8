#include "engine/script/YScriptRuntime.h"

#include <algorithm>

#include "engine/script/internal/YScriptEngine.h"

YScriptRuntime::~YScriptRuntime() { Destroy(true); }

bool YScriptRuntime::Create(uint32_t maxBytes) {
  Destroy(false);
  // Older engines ran in a 64 KiB heap; this one needs more for its own
  // standard classes, so small allowances are raised.
  maxBytes_ = std::max(maxBytes, kMinimumHeapBytes);
  YScriptEngine::Get().AddRuntime(maxBytes_);
  created_ = true;
  return true;
}

void YScriptRuntime::Destroy(bool final) {
  if (!created_) return;
  created_ = false;
  YScriptEngine::Get().RemoveRuntime(maxBytes_, final);
}

void YScriptRuntime::EndThreadContext() { YScriptEngine::OnOwnerExit(); }
