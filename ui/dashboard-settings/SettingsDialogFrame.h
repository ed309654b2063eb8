#pragma once
// What the four item settings dialogs build alike around their pages: the
// notebook at the top at its natural height, the preview under it taking
// the spare height, and the bottom row with "Load", "Save As" and "Reset" on
// the left and "OK" (the default) and "Cancel" on the right; the parameter
// reference's "PID:" row with "Select &PID" and its English/Metric pair; and
// the parameter picker those buttons open.
#include <cstdint>
#include <functional>
#include <string>

#include <wx/defs.h>

class DashBoard;
class ShellContext;
class wxDialog;
class wxNotebook;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;
class wxWindow;

struct SettingsFrameIds {
  wxWindowID notebook;
  wxWindowID preview;
  wxWindowID load;
  wxWindowID saveAs;
  wxWindowID reset;
};

struct SettingsFrame {
  wxNotebook* notebook = nullptr;
  DashBoard* preview = nullptr;
};

// Builds the frame as the dialog's sizer; the caller adds its pages to the
// notebook, then calls FinishSettingsFrame. The preview holds one box of the
// item kind.
SettingsFrame BuildSettingsFrame(ShellContext& shell, wxDialog& dialog, const SettingsFrameIds& ids, int32_t kind);
// Fits the dialog to its pages, keeps that as its least size and centres it.
void FinishSettingsFrame(wxDialog& dialog);

struct ParameterControlIds {
  wxWindowID pid;
  wxWindowID selectPid;
  wxWindowID english;
  wxWindowID metric;
};

struct ParameterControls {
  wxTextCtrl* pid = nullptr;
  wxRadioButton* english = nullptr;
  wxRadioButton* metric = nullptr;
};

// Into column: a row "PID:", the read-only id field (150 pixels, stretching)
// and "Select &PID", then a row with "English" and "Metric", both off.
ParameterControls AddParameterControls(wxWindow* parent, wxSizer* column, const ParameterControlIds& ids);
// Shows the id in the field unless it is already there.
void ShowParameterId(wxTextCtrl* pid, const std::string& id);

// The modal parameter picker "Select Parameter" over the open
// configuration's PIDs (none without a shell), showing id (the item's
// current parameter) chosen. True when it ended with OK; id is then the
// chosen parameter's.
bool PickParameter(ShellContext* shell, wxWindow* parent, std::string& id);

// Updates a dialog's preview once for a burst of requests: while a Hold
// lives, a request only marks the preview stale, and the outermost hold's
// end updates it once. A map's preview rebuilds its whole grid per update.
class PreviewUpdates {
 public:
  explicit PreviewUpdates(std::function<void()> update) : m_update(std::move(update)) {}
  void Request() {
    if (m_holds > 0)
      m_stale = true;
    else
      m_update();
  }

  class Hold {
   public:
    explicit Hold(PreviewUpdates& updates) : m_updates(updates) { ++m_updates.m_holds; }
    ~Hold() {
      if (--m_updates.m_holds > 0 || !m_updates.m_stale) return;
      m_updates.m_stale = false;
      m_updates.m_update();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    PreviewUpdates& m_updates;
  };

 private:
  std::function<void()> m_update;
  int m_holds = 0;
  bool m_stale = false;
};
