// The routing table of the worker's results: each event type once, every
// row either one window kind or every window with the handler that takes it.
#include <gtest/gtest.h>

#include <set>

#include "app/events/VexdralEvents.h"
#include "app/shell/ToolWindowRouting.h"

namespace {

TEST(ToolWindowRouting, EachEventTypeHasOneWholeRoute) {
  std::set<wxEventType> types;
  for (const ToolWindowRoute& route : GetToolWindowRoutes()) {
    EXPECT_TRUE(types.insert(route.type).second) << route.type;
    if (route.allWindows) {
      EXPECT_NE(nullptr, route.deliver) << route.type;
    } else {
      EXPECT_LT(size_t(route.kind), kToolWindowKindCount) << route.type;
    }
    EXPECT_EQ(&route, FindToolWindowRoute(route.type));
  }
  EXPECT_EQ(nullptr, FindToolWindowRoute(EVT_OBD_PID_VALUE));
}

}  // namespace
