/*
 * Assembles wxWidgets windows and sizers into the outer part of a settings dialog, and into the
 * parameter rows that a page can place in its own column. BuildSettingsFrame comes first, then the
 * caller puts pages into the returned notebook, and FinishSettingsFrame comes last because the
 * final size depends on those pages. The returned structs hold plain pointers: the windows belong
 * to their wx parents, which destroy them. PickParameter and ShowParameterId pass a parameter id
 * between a std::string in UTF-8 and the controls.
 */
#include "ui/dashboard-settings/SettingsDialogFrame.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/base/NotebookPages.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboards/DashBoard.h"
#include "ui/parameters/SelectParameterDialog.h"

namespace {

constexpr int kBorder = 5;

}  // namespace

SettingsFrame BuildSettingsFrame(ShellContext& shell, wxDialog& dialog, const SettingsFrameIds& ids, int32_t kind) {
  SettingsFrame frame;
  auto* top = new wxBoxSizer(wxVERTICAL);
  dialog.SetSizer(top);

  auto* notebookSizer = new wxBoxSizer(wxVERTICAL);
  top->Add(notebookSizer, 0, wxEXPAND | wxALL, kBorder);
  frame.notebook = new wxNotebook(&dialog, ids.notebook, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  notebookSizer->Add(frame.notebook, 0, wxEXPAND | wxALL, kBorder);

  // The preview's sizer has proportion 1 while the notebook and the bottom row have 0, so extra
  // height goes to the preview when the dialog grows.
  auto* previewSizer = new wxBoxSizer(wxVERTICAL);
  top->Add(previewSizer, 1, wxEXPAND | wxALL, kBorder);
  frame.preview = NewItemPreview(shell, &dialog, ids.preview, kind);
  previewSizer->Add(frame.preview, 1, wxEXPAND | wxALL, kBorder);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  top->Add(bottom, 0, wxEXPAND);
  // Proportion 1 makes this group take the spare width, which pushes the OK and Cancel group to
  // the right edge.
  auto* templates = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(templates, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  templates->Add(new wxButton(&dialog, ids.load, _("Load")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  templates->Add(new wxButton(&dialog, ids.saveAs, _("Save As")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  templates->Add(new wxButton(&dialog, ids.reset, _("Reset")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  auto* answers = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(answers, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  auto* ok = new wxButton(&dialog, wxID_OK, _("OK"));
  ok->SetDefault();
  answers->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  answers->Add(new wxButton(&dialog, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  return frame;
}

// Call this after the pages are added, since the sizer's minimum size is taken from what the
// notebook holds by then. Centring comes last because it needs the final size.
void FinishSettingsFrame(wxDialog& dialog) {
  LayOutPagesAtBestSize(&dialog);
  dialog.GetSizer()->Fit(&dialog);
  dialog.GetSizer()->SetSizeHints(&dialog);
  dialog.Centre(wxBOTH);
}

ParameterControls AddParameterControls(wxWindow* parent, wxSizer* column, const ParameterControlIds& ids) {
  ParameterControls controls;
  auto* pidRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(pidRow, 0, wxEXPAND);
  pidRow->Add(new wxStaticText(parent, wxID_ANY, _("PID:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  controls.pid = new wxTextCtrl(parent, ids.pid, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTE_READONLY);
  pidRow->Add(controls.pid, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  pidRow->Add(new wxButton(parent, ids.selectPid, _("Select &PID")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(unitRow, 0, wxEXPAND);
  // wxRB_GROUP opens a new group and the next radio button joins it, so Metric has to be created
  // right after English.
  controls.english =
      new wxRadioButton(parent, ids.english, _("English"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  controls.metric = new wxRadioButton(parent, ids.metric, _("Metric"));
  // The first button of a radio group starts out selected, so the pair is cleared explicitly to
  // show no unit system before a parameter is shown.
  controls.english->SetValue(false);
  controls.metric->SetValue(false);
  unitRow->Add(controls.english, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  unitRow->Add(controls.metric, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  return controls;
}

// ChangeValue, unlike SetValue, sends no text event, so showing an id does not look like an edit.
void ShowParameterId(wxTextCtrl* pid, const std::string& id) {
  const wxString shown = wxString::FromUTF8(id);
  if (pid->GetValue() != shown) pid->ChangeValue(shown);
}

// The id is written only after OK; on any other ending the caller's string stays as it was.
bool PickParameter(ShellContext* shell, wxWindow* parent, std::string& id) {
  wxBusyCursor busy;
  SelectParameterDialog chooser(shell ? shell->GetPidSelection() : nullptr, parent, wxID_ANY, _("Select Parameter"),
                                wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
  chooser.SetCurrentPid(wxString::FromUTF8(id));
  if (chooser.ShowModal() != wxID_OK) return false;
  id = chooser.GetSelectedPid().utf8_string();
  return true;
}
