#pragma once
// The memory budget of a script run. The engine's garbage-collected heap is
// capped by its own parameters, but string characters, array elements and
// buffer contents are plain allocations outside it; without a budget one run
// could take gigabytes. The engine library's own calls to malloc, calloc,
// realloc and free are routed through here. While a run is counted, an
// allocation that takes the run past its budget asks for the run to stop
// (the engine ends it at its next interrupt check); an allocation past the
// budget and the engine's reserve fails, and the engine then ends the run
// with "out of memory".
#include <cstddef>
#include <cstdint>

class YScriptMemory {
 public:
  // Routes the engine library's allocations through the budget; false when
  // its import table was not found (allocations are then not bounded).
  // Idempotent; call before the engine starts. stopRun is called, from the
  // allocating thread, when a run first passes its budget.
  static bool Install(void (*stopRun)());

  // Counts a run's allocations from zero; only the thread that owns the
  // engine runs scripts, but the engine's helper threads allocate too.
  static void BeginRun();
  // Stops counting; the bytes the run left allocated (frees of older memory
  // count against it, so it may be negative).
  static int64_t EndRun();
  // Whether the current or last run was refused an allocation.
  static bool Refused();
  // Whether the current or last run passed its budget.
  static bool OverBudget();

  // What one run may allocate beyond what it frees.
  static constexpr int64_t kRunBudget = 64 << 20;
  // Small allocations may pass the budget by this much more: the engine
  // cannot fail some small internal allocations without ending the program,
  // while a runaway script's memory comes in large blocks.
  static constexpr int64_t kSmallSlack = 16 << 20;
  // What a run past its budget may still take until it is stopped: room for
  // the regular expressions' backtrack stack, which the engine grows by
  // doubling up to 64 MiB (the old and the new buffer together) and which it
  // cannot do without.
  static constexpr int64_t kEngineReserve = 96 << 20;
  static constexpr size_t kLargeBytes = 64 << 10;
};
