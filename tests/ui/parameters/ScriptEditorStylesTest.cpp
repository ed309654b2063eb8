// The script editor's colouring on the display (Xvfb): the lexer's styles
// and colours of words in a script, the line-number margin, and the entry
// asked for by a wrong name.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <string>

#include "tests/support/GuiTest.h"
#include "ui/parameters/ScriptEditorStyles.h"

namespace {

// Applies the script editor's styles to a real text control and reads styles, colours and margins
// back from it. Each test gets a new control in a frame that is never shown. Nothing is painted,
// so the tests call Colourise after SetText to have the text lexed before they ask for styles.
// Positions found in the std::string are used in the control as they are, which holds because the
// texts are plain ASCII.
class ScriptEditorStylesTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    m_frame = new wxFrame(nullptr, wxID_ANY, "styles");
    m_editor = new wxStyledTextCtrl(m_frame, wxID_ANY);
  }
  void TearDown() override {
    // Null when SetUp skipped the test. Destroying the frame also destroys the editor, its child.
    if (m_frame) m_frame->Destroy();
  }
  // The style of the first character of part, found after the marker `at`.
  int StyleOf(const std::string& text, const std::string& part, const std::string& at = "") {
    // An empty marker is found at 0, so the whole text is searched. With the marker ConsolePrintX
    // the search for the bracket starts at that word and passes over the one after while. A marker
    // that is missing gives npos, and then the part is not found either.
    const size_t position = text.find(part, text.find(at));
    EXPECT_NE(std::string::npos, position) << part;
    return m_editor->GetStyleAt(int(position));
  }

  wxFrame* m_frame = nullptr;
  wxStyledTextCtrl* m_editor = nullptr;
};

TEST_F(ScriptEditorStylesTest, WordsAndCommentsTakeTheirStylesAndColours) {
  ASSERT_TRUE(InitializeScriptEditorStyles(m_editor, kScriptEditorLanguage));
  const std::string text =
      "var total = 0;\n"
      "while (this.count in list) { total = Obdii.GetPidValueEnglish(\"SAE.RPM\"); }\n"
      "Obdii.AddRequiredPid(\"SAE.VSS\");\n"
      "ConsolePrintX(12);\n"
      "// line comment\n"
      "/// special comment\n"
      "/** documented\n * @param value the input\n */\n"
      "'c';\n";
  m_editor->SetText(text);
  // From the start to the end of the text, for which -1 stands.
  m_editor->Colourise(0, -1);
  const struct {
    const char* part;
    const char* at;
    int style;
    const char* colour;
    bool italic;
  } cases[] = {
      {"var", "", wxSTC_C_WORD, "BLUE", false},
      {"while", "", wxSTC_C_WORD, "BLUE", false},
      {"this", "", wxSTC_C_WORD, "BLUE", false},
      {"in", "count ", wxSTC_C_WORD, "BLUE", false},
      {"Obdii", "", wxSTC_C_WORD2, "RED", false},
      {"GetPidValueEnglish", "", wxSTC_C_WORD2, "RED", false},
      {"AddRequiredPid", "", wxSTC_C_WORD2, "RED", false},
      {"ConsolePrintX", "", wxSTC_C_IDENTIFIER, "GREY", false},
      {"total", "", wxSTC_C_IDENTIFIER, "GREY", false},
      {"0", "total = ", wxSTC_C_NUMBER, "SIENNA", false},
      {"\"SAE.RPM\"", "", wxSTC_C_STRING, "BROWN", false},
      {"//", "", wxSTC_C_COMMENTLINE, "FOREST GREEN", false},
      {"///", "", wxSTC_C_COMMENTLINEDOC, "FOREST GREEN", true},
      {"/**", "", wxSTC_C_COMMENTDOC, "FOREST GREEN", false},
      {"@param", "", wxSTC_C_COMMENTDOCKEYWORD, "CORNFLOWER BLUE", false},
      {"'c'", "", wxSTC_C_CHARACTER, "KHAKI", false},
      {"(", "ConsolePrintX", wxSTC_C_OPERATOR, "BLACK", false},
  };
  for (const auto& c : cases) {
    const int style = StyleOf(text, c.part, c.at);
    EXPECT_EQ(c.style, style) << c.part;
    EXPECT_EQ(wxColour(c.colour), m_editor->StyleGetForeground(style)) << c.part;
    EXPECT_EQ(*wxWHITE, m_editor->StyleGetBackground(style)) << c.part;
    EXPECT_EQ(c.italic, m_editor->StyleGetItalic(style)) << c.part;
    // The size and the white background are the same for every style, while the italic face
    // belongs to the special line comment alone.
    EXPECT_EQ(9, m_editor->StyleGetSize(style)) << c.part;
  }
  EXPECT_EQ(wxColour("DARK GREY"), m_editor->StyleGetForeground(wxSTC_STYLE_DEFAULT));
  EXPECT_EQ(wxColour(192, 192, 192), m_editor->StyleGetBackground(wxSTC_STYLE_LINENUMBER));
  EXPECT_EQ(4, m_editor->GetTabWidth());
  EXPECT_TRUE(m_editor->GetUseTabs());
  EXPECT_EQ(wxSTC_WRAP_NONE, m_editor->GetWrapMode());
}

TEST_F(ScriptEditorStylesTest, LineNumbersKeepTheirMarginForLongScripts) {
  ASSERT_TRUE(InitializeScriptEditorStyles(m_editor, kScriptEditorLanguage));
  std::string text;
  for (int line = 0; line < 2000; ++line) text += "var value = Obdii.GetPidValueEnglish(\"SAE.RPM\") * 10;\n";
  m_editor->SetText(text);
  m_editor->Colourise(0, -1);
  EXPECT_EQ(wxSTC_MARGIN_NUMBER, m_editor->GetMarginType(1));
  // The margin keeps its fixed width although the numbers run to four digits here.
  EXPECT_EQ(kScriptEditorLineNumberWidth, m_editor->GetMarginWidth(1));
  EXPECT_EQ(25, kScriptEditorLineNumberWidth);
  EXPECT_EQ(wxSTC_C_WORD2, m_editor->GetStyleAt(m_editor->PositionFromLine(1999) + 12));
}

TEST_F(ScriptEditorStylesTest, ANameInAnotherLetterCaseLeavesTheControlCleared) {
  for (const char* name : {"javascript", "JAVASCRIPT", "Java Script", ""}) {
    // Both values are set again in each round, because the rounds share one control. The green is
    // a trace: if the failed call did not clear the styles, the keyword colour would still be
    // green and differ from the default.
    m_editor->SetLexer(wxSTC_LEX_NULL);
    m_editor->StyleSetForeground(wxSTC_C_WORD, *wxGREEN);
    EXPECT_FALSE(InitializeScriptEditorStyles(m_editor, name)) << name;
    EXPECT_EQ(wxSTC_LEX_NULL, m_editor->GetLexer()) << name;
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_STYLE_DEFAULT), m_editor->StyleGetForeground(wxSTC_C_WORD))
        << "styles cleared back to the default";
  }
}

}  // namespace
