#pragma once
// The graph settings dialog's rules apart from its controls: the pen styles
// its line-style and grid-line style choices list, and the marker types.
// Items and their files hold a pen style's stored value (the toolkit's old
// pen constants), never the choice's position.
#include <cstdint>
#include <vector>

struct PenStyleRow {
  const char* text;  // untranslated choice text
  int32_t value;
};

// The eleven pen styles in the order the choices list them, "Solid" first.
const std::vector<PenStyleRow>& PenStyleRows();
// The untranslated choice text for a stored value; "Solid" for a value no
// row has (105 to 110, say), which stays stored until a style is chosen.
const char* PenStyleText(int32_t value);
// The untranslated choice texts, in order.
std::vector<const char*> PenStyleEntries();

// "Square" to "Vertical Line": a marker type is stored as its position.
const std::vector<const char*>& MarkerTypeEntries();
// The entry a stored marker type shows; none (-1) outside 0 to 5.
int MarkerTypeShown(int32_t type);
