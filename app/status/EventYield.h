#pragma once

// Runs the pending toolkit events of the given categories (wxEVT_CATEGORY_*)
// while a long task holds the GUI thread: on the active event loop, or on a
// temporary one outside any loop. A loop already yielding is left to finish
// its own yield.
void YieldEventsFor(long categories);
