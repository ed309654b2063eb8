#pragma once
// Syntax colouring of the script editor: a table of languages (the editor
// uses one, the JavaScript entry, coloured by Scintilla's C-family lexer),
// a table of style types, and the routine that applies an entry to a
// styled text control.
#include <array>
#include <cstdint>

class wxStyledTextCtrl;
class wxString;

// The entry the script editor asks for.
constexpr const char* kScriptEditorLanguage = "JavaScript";
constexpr int kScriptEditorLineNumberWidth = 25;

// Font style bits of a style type.
enum : uint32_t {
  kScriptFontBold = 1,
  kScriptFontItalic = 2,
  kScriptFontUnderlined = 4,
  kScriptFontHidden = 8,
};

struct ScriptEditorStyleType {
  const char* name;  // a label of the table, never shown
  const char* foreground;  // wx colour database names; empty: none
  const char* background;
  const char* fontFace;  // empty: the family's default face
  int pointSize;
  uint32_t fontStyle;
  int letterCase;  // wxSTC_CASE_*
};

// A style slot: the style type (an index into the style types, -1 for none)
// and the keyword list the lexer takes for it (null for none).
struct ScriptEditorStyleSlot {
  int type;
  const char* keywords;
};

struct ScriptEditorLanguage {
  const char* name;
  const char* filePattern;
  int lexer;
  std::array<ScriptEditorStyleSlot, 32> slots;
  int foldFlags;
};

// The tables, for tests and for whoever adds a language.
const ScriptEditorLanguage* FindScriptEditorLanguage(const wxString& name);

// Clears the control's styles, then applies the named language entry (the
// name matches exactly, letter case too): lexer, keywords, colours, line
// number margin and tab settings. False, with the control left cleared,
// when there is no such entry.
bool InitializeScriptEditorStyles(wxStyledTextCtrl* control, const wxString& language);
