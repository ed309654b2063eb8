#pragma once
// The README's drawing of the layers held to the layer table.
#include <string>
#include <vector>

#include "LayerRules.h"

// The indented block after the paragraph that begins "An arrow means" holds
// one arrow per entry: "from/, from/ ──> to/, to/, ...", an entry beginning
// four spaces in and going on over the lines indented deeper. The names are
// folders written with their "/" (a folder without a row of its own stands
// for the row that holds it), single headers ("engine/PidValue.h"), and
// "anything" for "*"; other words are for the reader. lib/foundation/ is
// left out on both sides. Every arrow drawn must be in the table and every
// arrow of the table drawn; one finding per arrow that is not.
std::vector<std::string> CheckReadmeArrows(const std::string& readme, const LayerRules& rules);
