#pragma once
// The face names a text's "Face Name" row offers: the installed font
// families and the graphics library's built-in fonts, sorted by byte value,
// listed once per process. A face that a text names and the list lacks is
// appended to it, so a face read from a file always shows.
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

// The list, with the face appended first when it is not in it (exact match,
// case included), so that the row can show it.
YArrayString KelvoFaceNamesWith(const YString& face);
