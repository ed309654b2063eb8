#pragma once
// Draws the program's pictograms and banners with cairo.
#include <cairo.h>

#include "tools/artwork/ArtworkEntries.h"

// Draws the entry's picture over the whole width × height surface of cr,
// transparent where the picture leaves it.
void DrawPicture(cairo_t* cr, const ArtworkEntry& entry);
// A banner: the maker's colours, the product title and the caption.
void DrawBanner(cairo_t* cr, int width, int height, const char* caption);
