/*
 * Translates between two-letter language codes and wx languages through one table, and loads the
 * message catalog for a code. An unknown code or language falls back to English.
 */
#include "app/Language.h"

#include <wx/translation.h>

#include "foundation/YFolders.h"

const LanguageCode kLanguageCodes[] = {
    {"EN", wxLANGUAGE_ENGLISH},    {"DE", wxLANGUAGE_GERMAN},  {"RU", wxLANGUAGE_RUSSIAN},
    {"PT", wxLANGUAGE_PORTUGUESE}, {"NL", wxLANGUAGE_DUTCH},   {"PL", wxLANGUAGE_POLISH},
    {"IT", wxLANGUAGE_ITALIAN},    {"ES", wxLANGUAGE_SPANISH}, {"EL", wxLANGUAGE_GREEK},
    {"SV", wxLANGUAGE_SWEDISH},
};
const size_t kLanguageCodeCount = sizeof kLanguageCodes / sizeof kLanguageCodes[0];

wxLanguage GetLanguageFromCode(const wxString& code) {
  for (size_t i = 0; i < kLanguageCodeCount; ++i) {
    if (code == kLanguageCodes[i].code) return kLanguageCodes[i].language;
  }
  return wxLANGUAGE_ENGLISH;
}

wxString GetCodeFromLanguage(int language) {
  for (size_t i = 0; i < kLanguageCodeCount; ++i) {
    if (language == kLanguageCodes[i].language) return kLanguageCodes[i].code;
  }
  return "EN";
}

bool LoadMessageCatalog(const wxString& code) {
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
      wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "lang");
  // wxTranslations::Set takes ownership, so the object is not deleted here. The language is set
  // before AddCatalog, which chooses the catalog file by it.
  wxTranslations* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->SetLanguage(GetLanguageFromCode(code));
  return translations->AddCatalog("brevlane");
}
