/*
 * Finds font files by face name among the fonts that fontconfig lists. YGFindFontFile tries the
 * face itself and then its aliases; for each name YGFindStyledFontFile goes from the closest cut
 * to the regular one and reports which styles are left to synthesise. Names are matched by prefix,
 * which relies on EntryName giving the plain family for a regular cut and a name with the style
 * for others. The fonts and the families are each listed once, on first use, and kept from then
 * on.
 */
#include "nivragfex/YGFontFiles.h"

#include <strings.h>

#include <cstring>

#include <fontconfig/fontconfig.h>

#include "nivragfex/YGBuiltinFonts.h"

namespace {

YString PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return YString();
  return YString(reinterpret_cast<const char*>(value));
}

int PatternInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

bool IsRegularCut(FcPattern* pattern) {
  // A property the font doesn't state counts as regular, through the fallback values.
  const int weight = PatternInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  return (weight == FC_WEIGHT_REGULAR || weight == FC_WEIGHT_BOOK) &&
         PatternInteger(pattern, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN &&
         PatternInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_NORMAL;
}

// The cut's name as the lookup expects it: the family for the regular cut,
// whose full name often carries a style ("DSEG7 Classic-Regular").
YString EntryName(FcPattern* pattern) {
  const YString family = PatternString(pattern, FC_FAMILY);
  if (IsRegularCut(pattern)) return family;
  YString name = PatternString(pattern, FC_FULLNAME);
  if (name.IsEmpty()) name = family + " " + PatternString(pattern, FC_STYLE);
  return name;
}

YGInstalledFontList ListInstalledFonts() {
  YGInstalledFontList fonts;
  if (!FcInit()) return fonts;
  FcPattern* all = FcPatternCreate();
  // fontconfig returns just the properties named here, so one that EntryName or IsRegularCut
  // starts to read must be added, or it will look absent.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_WEIGHT, FC_SLANT,
                                          FC_WIDTH, FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, all, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    YGInstalledFont font{EntryName(set->fonts[i]), PatternString(set->fonts[i], FC_FILE)};
    if (!font.name.IsEmpty() && !font.path.IsEmpty()) fonts.push_back(font);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return fonts;
}

std::vector<YString> ListFontFamilies() {
  std::vector<YString> families;
  if (!FcInit()) return families;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, all, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    const YString family = PatternString(set->fonts[i], FC_FAMILY);
    if (family.IsEmpty()) continue;
    // Entries that differ only in a later family name share their first one, so repeats have to be
    // filtered out.
    bool known = false;
    for (const YString& listed : families) known = known || listed == family;
    if (!known) families.push_back(family);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return families;
}

bool StartsWithNoCase(const YString& text, const char* prefix) {
  return strncasecmp(text.c_str(), prefix, strlen(prefix)) == 0;
}

}  // namespace

const YGInstalledFontList& YGInstalledFonts() {
  static const YGInstalledFontList fonts = ListInstalledFonts();
  return fonts;
}

const std::vector<YString>& YGInstalledFontFamilies() {
  static const std::vector<YString> families = ListFontFamilies();
  return families;
}

// Of the names that start with the prefix, ignoring case, the one sorting first wins. A shorter
// name sorts before its extensions, so "Arial" is chosen over "Arial Black", which is still found
// when it is the only match. Without a match both name and path are emptied.
bool YGFindFontFileInList(const YGInstalledFontList& fonts, const char* prefix, YString& name,
                          YString& path) {
  const YGInstalledFont* best = nullptr;
  for (const YGInstalledFont& font : fonts) {
    if (!StartsWithNoCase(font.name, prefix)) continue;
    if (!best || font.name.CompareNoCase(best->name) < 0) best = &font;
  }
  name = best ? best->name : YString();
  path = best ? best->path : YString();
  return best != nullptr;
}

// When bold italic is wanted but only the bold and regular cuts exist, the " Bold" try succeeds
// and leaves the italic bit to synthesise. With just the regular cut, both bits remain. A bold cut
// is preferred to an italic one.
bool YGFindStyledFontFile(const YGInstalledFontList& fonts, const char* faceName, bool bold,
                          bool italic, YString& path, int& styleBits) {
  const int wanted = (bold ? YG_STYLE_SYNTHETIC_BOLD : 0) | (italic ? YG_STYLE_SYNTHETIC_ITALIC : 0);
  // The cuts to try, best first, and the style bits each leaves to synthesise.
  const struct {
    bool applies;
    const char* suffix;
    int styleBits;
  } tries[] = {
      {bold && italic, " Bold Italic", 0},
      {bold, " Bold", wanted & ~YG_STYLE_SYNTHETIC_BOLD},
      {italic, " Italic", wanted & ~YG_STYLE_SYNTHETIC_ITALIC},
      {true, "", wanted},
  };
  YString name;
  for (const auto& attempt : tries) {
    if (!attempt.applies) continue;
    if (YGFindFontFileInList(fonts, YString(faceName) + attempt.suffix, name, path)) {
      styleBits = attempt.styleBits;
      return true;
    }
  }
  styleBits = wanted;
  return false;
}

std::vector<YString> YGFontAliases(const char* faceName) {
  std::vector<YString> aliases;
  if (!FcInit()) return aliases;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  // Metric-compatible aliases are bound as strongly as the name itself;
  // generic fall-backs ("sans-serif" and its preferences) are bound weakly.
  FcPatternIter iter;
  FcPatternIterStart(pattern, &iter);
  do {
    const char* object = FcPatternIterGetObject(pattern, &iter);
    // In a do-while loop, continue goes to the condition, so skipping a property still advances
    // the iterator.
    if (!object || strcmp(object, FC_FAMILY) != 0) continue;
    for (int i = 0; i < FcPatternIterValueCount(pattern, &iter); ++i) {
      FcValue value;
      FcValueBinding binding;
      if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) != FcResultMatch) continue;
      if (value.type != FcTypeString || binding == FcValueBindingWeak) continue;
      const YString family(reinterpret_cast<const char*>(value.u.s));
      // The caller has already tried the name itself.
      if (family.CompareNoCase(faceName) != 0) aliases.push_back(family);
    }
  } while (FcPatternIterNext(pattern, &iter));
  FcPatternDestroy(pattern);
  return aliases;
}

bool YGFindFontFile(const char* faceName, bool bold, bool italic, YString& path, int& styleBits) {
  const YGInstalledFontList& fonts = YGInstalledFonts();
  // Any cut of the requested face, even a regular one with styles to synthesise, comes before an
  // alias that has the exact cut.
  if (YGFindStyledFontFile(fonts, faceName, bold, italic, path, styleBits)) return true;
  for (const YString& alias : YGFontAliases(faceName)) {
    if (YGFindStyledFontFile(fonts, alias, bold, italic, path, styleBits)) return true;
  }
  return false;
}
