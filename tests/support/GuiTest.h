#pragma once
// What GUI tests share. They run under Xvfb (scripts/test.sh runs every test
// under xvfb-run); a test program starts the toolkit once with
// StartGuiForTests() and skips GUI cases without a display. A failed wx
// assert fails the test (WxAssert.h), and modal dialogs and message boxes are
// answered from a table instead of waiting for a user: one the table does not
// expect fails the test and is cancelled, and so does a message box shown
// without an icon.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/WxAssert.h"

// Starts the GUI toolkit once for the test program when a display is there.
inline bool StartGuiForTests() {
  static const bool started = [] {
    InstallWxAssertHandler();
    if (!std::getenv("DISPLAY")) return false;
    if (wxTheApp) return true;
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  }();
  return started;
}

#define SKIP_WITHOUT_DISPLAY() \
  if (!StartGuiForTests()) GTEST_SKIP() << "no display"

// Sets a check box as a click does: its value, then its event.
inline void ClickCheckBox(wxCheckBox* box, bool value) {
  box->SetValue(value);
  wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
  click.SetEventObject(box);
  click.SetInt(value);
  box->GetEventHandler()->ProcessEvent(click);
}

// Checks a radio button as a click does: its value, then its event.
inline void ClickRadio(wxRadioButton* button) {
  button->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, button->GetId());
  click.SetEventObject(button);
  click.SetInt(1);
  button->GetEventHandler()->ProcessEvent(click);
}

// Selects a listed entry of a choice as a person does, with its event.
inline void SelectChoice(wxChoice* choice, const wxString& entry) {
  choice->SetStringSelection(entry);
  wxCommandEvent selected(wxEVT_CHOICE, choice->GetId());
  selected.SetEventObject(choice);
  selected.SetInt(choice->GetSelection());
  selected.SetString(entry);
  choice->GetEventHandler()->ProcessEvent(selected);
}

// Selects an entry of a list box as a person's click does, with its event.
inline void SelectListEntry(wxListBox* list, int index) {
  list->SetSelection(index);
  wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
  selected.SetEventObject(list);
  selected.SetInt(index);
  list->GetEventHandler()->ProcessEvent(selected);
}

// One expected dialog: matched by a part of its title, of a message box's
// message or of a file dialog's message (GTK's chooser shows no title), and
// answered with a button id (wxID_OK, wxID_YES, ...) after act, if any, has
// filled it in (a file dialog's path, say). With wxID_NONE the dialog shows
// and runs, and act, run from its own modal loop, ends it as a person would.
struct DialogAnswer {
  std::string textPart;
  int answer;
  std::function<void(wxDialog&)> act = {};
};

// Answers modal dialogs while it lives.
class ModalDialogAnswers : public wxModalDialogHook {
 public:
  explicit ModalDialogAnswers(std::vector<DialogAnswer> answers) : m_answers(std::move(answers)) { Register(); }
  ~ModalDialogAnswers() override { Unregister(); }

  // The titles (or messages) of every dialog seen, in order.
  const std::vector<std::string>& Seen() const { return m_seen; }
  // Whether each dialog seen was a message box with No as its default.
  const std::vector<bool>& NoDefaults() const { return m_noDefaults; }

 protected:
  int Enter(wxDialog* dialog) override {
    std::string text = dialog->GetTitle().utf8_string();
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (box) text += "\n" + box->GetMessage().utf8_string();
    if (box && !box->GetExtendedMessage().empty()) text += "\n" + box->GetExtendedMessage().utf8_string();
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) text += "\n" + files->GetMessage().utf8_string();
    m_seen.push_back(text);
    m_noDefaults.push_back(box && (box->GetMessageDialogStyle() & wxNO_DEFAULT));
    // A message box says by its icon whether it informs, warns, asks or
    // reports an error.
    if (box) {
      EXPECT_NE(box->GetMessageDialogStyle() & (wxICON_INFORMATION | wxICON_EXCLAMATION | wxICON_QUESTION | wxICON_ERROR),
                0)
          << "message box without an icon: " << text;
    }
    for (const DialogAnswer& answer : m_answers) {
      if (text.find(answer.textPart) == std::string::npos) continue;
      if (answer.answer == wxID_NONE) {
        dialog->CallAfter([dialog, act = answer.act] { act(*dialog); });
        return wxID_NONE;
      }
      if (answer.act) answer.act(*dialog);
      return answer.answer;
    }
    ADD_FAILURE() << "unexpected dialog: " << text;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<DialogAnswer> m_answers;
  std::vector<std::string> m_seen;
  std::vector<bool> m_noDefaults;
};
