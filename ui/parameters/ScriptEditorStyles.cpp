/*
 * Turns a language entry into settings of a Scintilla control. An entry's slots are numbered as
 * the lexer numbers its styles; each slot names a row of the style type table and may bring a
 * keyword list. InitializeScriptEditorStyles clears the control, finds the entry, sets lexer,
 * margin and base fonts, then lets ApplyStyleType lay the slot's look over them. Tab, view and
 * edit settings follow from kCommonPrefs. Later steps override earlier ones, so their order
 * matters.
 */
#include "ui/parameters/ScriptEditorStyles.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/stc/stc.h>

namespace {

// The switches the routine reads: colouring and indentation on, everything
// else off.
constexpr struct {
  bool syntaxColouring = true;
  bool indentation = true;
  bool overtype = false;
  bool readOnly = false;
  bool wordWrap = false;
  bool showEndOfLine = false;
  bool indentationGuides = false;
  bool longLineEdge = false;
  bool showWhiteSpace = false;
} kCommonPrefs{};

constexpr int kPointSize = 9;

// These values index kStyleTypes, so both must keep the same order: a type put in the middle of
// one alone would shift the colours of those after it. kDefault is 0, and a negative value is left
// free to mean no type.
enum StyleTypeIndex {
  kDefault,
  kComment,
  kCommentLine,
  kCommentDoc,
  kNumber,
  kKeyword1,
  kString,
  kCharacter,
  kUuid,
  kPreprocessor,
  kOperator,
  kIdentifier,
  kStringEol,
  kRegex,
  kSpecialComment,
  kKeyword2,
  kKeyword3,
  kError,
};

const ScriptEditorStyleType kStyleTypes[] = {
    {"Default", "BLACK", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Comment", "FOREST GREEN", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Comment line", "FOREST GREEN", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Comment (Doc)", "FOREST GREEN", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Number", "SIENNA", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Keyword1", "BLUE", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"String", "BROWN", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Character", "KHAKI", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"UUID", "ORCHID", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Preprocessor", "GREY", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Operator", "BLACK", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Identifier", "GREY", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"String (EOL)", "BROWN", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Regular expression", "ORCHID", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Special comment", "FOREST GREEN", "WHITE", "", kPointSize, kScriptFontItalic, wxSTC_CASE_MIXED},
    {"Keyword2", "RED", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Keyword3", "CORNFLOWER BLUE", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
    {"Error", "RED", "WHITE", "", kPointSize, 0, wxSTC_CASE_MIXED},
};

// Words are separated by blanks. Neighbouring literals are joined without one, so each piece but
// the last must end in a blank; otherwise the last word of a line and the first of the next would
// merge and neither would be coloured.
const char kLanguageWords[] =
    "asm auto bool break case catch char class const const_cast continue default delete do double dynamic_cast "
    "else enum explicit export extern false float for friend goto if inline int long mutable namespace new "
    "operator private protected public register reinterpret_cast return short signed sizeof static static_cast "
    "struct switch template this throw true try typedef typeid typename union unsigned using virtual void "
    "volatile wchar_t while var in";

// Names coloured as the lexer's second keyword set. The list affects colour only and does not
// define what a script can call.
const char kScriptApiWords[] =
    "Obdii ConsolePrint ScriptApiVersion CurrentFrame GetCurrentTime GetPidValueEnglish GetPidValueMetric "
    "GetPidMinValueEnglish GetPidMinValueMetric GetPidMaxValueEnglish GetPidMaxValueMetric "
    "GetPidAverageValueEnglish GetPidAverageValueMetric GetPidTimeStamp PidValue English Metric PidState "
    "GetDataValue SetDataValue IsDataValueSet GetRequiredPids AddRequiredPid ";

const char kDocCommentWords[] =
    "a addindex addtogroup anchor arg attention author b brief bug c class code date def defgroup deprecated "
    "dontinclude e em endcode endhtmlonly endif endlatexonly endlink endverbatim enum example exception f$ f[ "
    "f] file fn hideinitializer htmlinclude htmlonly if image include ingroup internal invariant interface "
    "latexonly li line link mainpage name namespace nosubgrouping note overload p page par param post pre ref "
    "relates remarks return retval sa section see showinitializer since skip skipline struct subsection test "
    "throw todo typedef union until var verbatim verbinclude version warning weakgroup $ @ \"\" & < > # { }";

// Marks a slot that is to be left alone. It must be written out for unused slots: ones left off
// the end would be zero-filled, and type 0 is kDefault, not none.
constexpr ScriptEditorStyleSlot kNone = {-1, nullptr};

const ScriptEditorLanguage kLanguages[] = {
    {kScriptEditorLanguage,
     "*.js",
     wxSTC_LEX_CPP,
     {{{kDefault, nullptr},          {kComment, nullptr},        {kCommentLine, nullptr},
       {kCommentDoc, nullptr},       {kNumber, nullptr},         {kKeyword1, kLanguageWords},
       {kString, nullptr},           {kCharacter, nullptr},      {kUuid, nullptr},
       {kPreprocessor, nullptr},     {kOperator, nullptr},       {kIdentifier, nullptr},
       {kStringEol, nullptr},        {kDefault, nullptr},        {kRegex, nullptr},
       {kSpecialComment, nullptr},   {kKeyword2, kScriptApiWords}, {kKeyword3, kDocCommentWords},
       {kError, nullptr},            kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
       kNone, kNone}},
     0},
};

// The modern family asks for a fixed-width font; with an empty face name wxWidgets picks the
// family's default.
wxFont EditorFont(int pointSize, const char* face) {
  return wxFont(pointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                wxString::FromUTF8(face));
}

// The font goes first because StyleSetFont also sets bold, italic and underline from the wxFont,
// which is plain here; set earlier, the type's bits would be lost. An empty colour name leaves the
// colour the style already has.
void ApplyStyleType(wxStyledTextCtrl* control, int style, const ScriptEditorStyleType& type) {
  control->StyleSetFont(style, EditorFont(type.pointSize, type.fontFace));
  if (*type.foreground) control->StyleSetForeground(style, wxColour(type.foreground));
  if (*type.background) control->StyleSetBackground(style, wxColour(type.background));
  control->StyleSetBold(style, (type.fontStyle & kScriptFontBold) != 0);
  control->StyleSetItalic(style, (type.fontStyle & kScriptFontItalic) != 0);
  control->StyleSetUnderline(style, (type.fontStyle & kScriptFontUnderlined) != 0);
  control->StyleSetVisible(style, (type.fontStyle & kScriptFontHidden) == 0);
  control->StyleSetCase(style, type.letterCase);
}

}  // namespace

// The answer points into the static table, so it stays valid and the caller must not free it.
const ScriptEditorLanguage* FindScriptEditorLanguage(const wxString& name) {
  for (const ScriptEditorLanguage& language : kLanguages)
    if (name == wxString::FromUTF8(language.name)) return &language;
  return nullptr;
}

bool InitializeScriptEditorStyles(wxStyledTextCtrl* control, const wxString& name) {
  // Copies the default style over all the others, so it has to precede every style set below. It
  // also runs before the lookup, so an unknown name still clears the control.
  control->StyleClearAll();
  const ScriptEditorLanguage* language = FindScriptEditorLanguage(name);
  if (!language) return false;
  control->SetLexer(language->lexer);

  control->SetMarginType(1, wxSTC_MARGIN_NUMBER);
  control->StyleSetBackground(wxSTC_STYLE_LINENUMBER, wxColour(192, 192, 192));
  control->StyleSetForeground(wxSTC_STYLE_LINENUMBER, *wxBLACK);
  control->SetMarginWidth(1, kScriptEditorLineNumberWidth);

  // Gives styles 0 to 38 the base font, among them the line numbers and other predefined styles
  // that no slot covers.
  for (int style = 0; style < wxSTC_STYLE_LASTPREDEFINED; ++style)
    control->StyleSetFont(style, EditorFont(kPointSize, ""));
  // Set after StyleClearAll, so this grey stays with the default style and is not copied to the
  // others.
  control->StyleSetForeground(wxSTC_STYLE_DEFAULT, wxColour("DARK GREY"));
  control->StyleSetForeground(wxSTC_STYLE_INDENTGUIDE, wxColour("DARK GREY"));

  if (kCommonPrefs.syntaxColouring) {
    // Counts only slots that bring words, since the lexer numbers its keyword sets separately from
    // its styles: slot 5 fills set 0, slot 16 set 1 and slot 17 set 2. The order of the slots
    // therefore decides which list is which.
    int keywordSet = 0;
    for (size_t slot = 0; slot < language->slots.size(); ++slot) {
      const ScriptEditorStyleSlot& entry = language->slots[slot];
      if (entry.type < 0) continue;
      ApplyStyleType(control, static_cast<int>(slot), kStyleTypes[entry.type]);
      if (entry.keywords) control->SetKeyWords(keywordSet++, wxString::FromUTF8(entry.keywords));
    }
  }

  control->SetTabWidth(4);
  control->SetUseTabs(true);
  control->SetTabIndents(true);
  control->SetBackSpaceUnIndents(true);
  // Equal to the tab width, so one indentation step is exactly one tab character.
  control->SetIndent(kCommonPrefs.indentation ? 4 : 0);
  control->SetViewEOL(kCommonPrefs.showEndOfLine);
  control->SetIndentationGuides(kCommonPrefs.indentationGuides ? wxSTC_IV_LOOKBOTH : wxSTC_IV_NONE);
  control->SetEdgeMode(kCommonPrefs.longLineEdge ? wxSTC_EDGE_LINE : wxSTC_EDGE_NONE);
  control->SetViewWhiteSpace(kCommonPrefs.showWhiteSpace ? wxSTC_WS_VISIBLEALWAYS : wxSTC_WS_INVISIBLE);
  control->SetOvertype(kCommonPrefs.overtype);
  control->SetReadOnly(kCommonPrefs.readOnly);
  control->SetWrapMode(kCommonPrefs.wordWrap ? wxSTC_WRAP_WORD : wxSTC_WRAP_NONE);
  return true;
}
