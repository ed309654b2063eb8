#pragma once
// The program's languages: the two-letter codes the setting "Locale" holds,
// and the message catalog "brevlane" under the data folder's "lang". Only
// wxTranslations is used: the process's C locale never changes, so number
// and file code stays locale-free.
#include <wx/intl.h>
#include <wx/string.h>

struct LanguageCode {
  const char* code;
  wxLanguage language;  // the general identifier
  // The language's standard form ("de_DE"), which wxWidgets 3.2 reports
  // under a regional identifier of its own; null for English.
  const char* standardName;
};

// The languages with a code, in the order the system language is matched.
extern const LanguageCode kLanguageCodes[];
extern const size_t kLanguageCodeCount;

// The language of an upper-case code; English for any other text.
wxLanguage GetLanguageFromCode(const wxString& code);
// The code of a language given as its general identifier or as its
// standard form; "EN" for any other, other regional variants included
// (Austrian German gives "EN").
wxString GetCodeFromLanguage(int language);

// Makes the catalog of the code's language current for every translated
// text; true when the catalog was found. Without one texts stay English.
bool LoadMessageCatalog(const wxString& code);

// A number formatted with a point, in the form of the code's language: the
// point becomes a comma for every language but English (any text that
// names no language is English, as for the catalog).
wxString LocalizeDecimalPoint(const wxString& number, const wxString& code);
