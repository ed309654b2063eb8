#pragma once
// The rows of the code-information view: one HTML table row per description
// found, manufacturer in bold. Texts from the databases are escaped, so a
// description cannot inject markup into the view.
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

// descriptions and manufacturers are parallel lists.
YString ObdiiTroubleCodeHtmlRows(const YArrayString& descriptions, const YArrayString& manufacturers);
// The text with &, <, >, " and ' replaced by their character references.
YString ObdiiEscapeHtml(const char* text);
