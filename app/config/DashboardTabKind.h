#pragma once
// The kinds of dashboard tab. The values are the numbers the .cfg file
// stores as a tab's "tab_type".
#include <cstdint>

enum class DashboardTabKind : uint32_t {
  Other = 0,  // not a dashboard tab; never stored
  Classic = 1,
  Vector = 2,
};
