#pragma once
// Whether the dyno chart's header texts, as the chart last laid them out,
// stand apart from each other and from the logo.
#include <string>

class YGChart;

// Draws each of the chart's six header texts alone at width × height pixels
// and checks (with the test's expectations) that none meets another or the
// logo, and that the shown path keeps the end of path, the file's name.
void ExpectHeaderTextsStandApart(YGChart& chart, int width, int height, const std::string& path);
