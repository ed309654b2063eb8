/*
 * Holds the one process-wide hook in an atomic, so marking needs no lock.
 */
#include "app/config/ConfigurationModified.h"

#include <atomic>

namespace {
std::atomic<ConfigurationModifiedHook> g_hook{nullptr};
}

void SetConfigurationModifiedHook(ConfigurationModifiedHook hook) { g_hook = hook; }

void MarkConfigurationModified() {
  // Loaded once, so the pointer tested is the pointer called even if the hook is removed
  // meanwhile.
  if (const ConfigurationModifiedHook hook = g_hook.load()) hook();
}
