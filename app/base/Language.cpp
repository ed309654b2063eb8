/*
 * One table ties upper-case codes to wxWidgets languages; both lookups scan it from the top and
 * fall back to English. The catalog loader and the decimal-point rule go through the code lookup,
 * so they agree on what counts as English.
 */
#include "app/base/Language.h"

#include <wx/translation.h>

#include "foundation/YFolders.h"

const LanguageCode kLanguageCodes[] = {
    {"EN", wxLANGUAGE_ENGLISH, nullptr},      {"DE", wxLANGUAGE_GERMAN, "de_DE"},
    {"RU", wxLANGUAGE_RUSSIAN, "ru_RU"},      {"PT", wxLANGUAGE_PORTUGUESE, "pt_PT"},
    {"NL", wxLANGUAGE_DUTCH, "nl_NL"},        {"PL", wxLANGUAGE_POLISH, "pl_PL"},
    {"IT", wxLANGUAGE_ITALIAN, "it_IT"},      {"ES", wxLANGUAGE_SPANISH, "es_ES"},
    {"EL", wxLANGUAGE_GREEK, "el_GR"},        {"SV", wxLANGUAGE_SWEDISH, "sv_SE"},
};
const size_t kLanguageCodeCount = sizeof kLanguageCodes / sizeof kLanguageCodes[0];

wxLanguage GetLanguageFromCode(const wxString& code) {
  for (size_t i = 0; i < kLanguageCodeCount; ++i) {
    if (code == kLanguageCodes[i].code) return kLanguageCodes[i].language;
  }
  return wxLANGUAGE_ENGLISH;
}

wxString GetCodeFromLanguage(int language) {
  const wxString name = wxLocale::GetLanguageCanonicalName(language);
  for (size_t i = 0; i < kLanguageCodeCount; ++i) {
    const LanguageCode& entry = kLanguageCodes[i];
    // A regional German identifier differs from wxLANGUAGE_GERMAN, but its canonical name "de_DE"
    // still finds "DE".
    if (language == entry.language || (entry.standardName && name == entry.standardName)) return entry.code;
  }
  return "EN";
}

bool LoadMessageCatalog(const wxString& code) {
  // "lang" is appended directly, so the folder text must end in a separator.
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
      wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "lang");
  wxTranslations* translations = new wxTranslations;
  // wxWidgets takes ownership here and deletes the previous translations object.
  wxTranslations::Set(translations);
  translations->SetLanguage(GetLanguageFromCode(code));
  return translations->AddCatalog("brevlane");
}

wxString LocalizeDecimalPoint(const wxString& number, const wxString& code) {
  if (GetLanguageFromCode(code) == wxLANGUAGE_ENGLISH) return number;
  wxString localized = number;
  // Replaces every point, so the number must have no grouping points: "12.5" becomes "12,5" for
  // "DE".
  localized.Replace(".", ",");
  return localized;
}
