#pragma once
// A wrapper object's hold on an engine object or compiled script. The engine
// owns what the handle points at and drops it all when its context ends; the
// generation tells a live handle from one that outlived its context.
#include <cstdint>

struct YScriptRoot;

struct YScriptHandle {
  YScriptRoot* root = nullptr;
  uint64_t generation = 0;
};
