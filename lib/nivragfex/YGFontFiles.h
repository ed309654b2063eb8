#pragma once
// Finding the file of an installed font by face name. The installed fonts
// form a list of (name, file) pairs: the full name of each cut, the family
// alone for the regular cut ("Liberation Sans", "Liberation Sans Bold").
#include <vector>

#include "foundation/YString.h"

struct YGInstalledFont {
  YString name;
  YString path;
};

using YGInstalledFontList = std::vector<YGInstalledFont>;

// The fonts fontconfig knows, listed once per process.
const YGInstalledFontList& YGInstalledFonts();

// The font families fontconfig knows, each once by its first family name,
// in fontconfig's order; listed once per process. These are the face names a
// person chooses from, where YGInstalledFonts lists every cut.
const std::vector<YString>& YGInstalledFontFamilies();

// Among the entries whose name begins with the prefix (ASCII case ignored),
// the first in case-insensitive name order; false with both outputs empty
// when there is none.
bool YGFindFontFileInList(const YGInstalledFontList& fonts, const char* prefix, YString& name,
                          YString& path);

// The file of the cut closest to the face name in the list: "<face> Bold
// Italic", "<face> Bold" or "<face> Italic" as asked, else "<face>" itself.
// styleBits (YGStyleBits) says what the chosen cut lacks of bold and italic.
bool YGFindStyledFontFile(const YGInstalledFontList& fonts, const char* faceName, bool bold,
                          bool italic, YString& path, int& styleBits);

// The families fontconfig configures as metric-compatible stand-ins for the
// name ("Liberation Sans" for "Arial"), best first; never the name itself
// nor a generic fall-back.
std::vector<YString> YGFontAliases(const char* faceName);

// YGFindStyledFontFile over the installed fonts, for the face name and then
// for each of its aliases.
bool YGFindFontFile(const char* faceName, bool bold, bool italic, YString& path, int& styleBits);
