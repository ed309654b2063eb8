#pragma once
// The dialog in which the user picks how a classic dashboard tab prints:
// black or colour text, transparent or colour background, the whole
// dashboard on one page or one item per page, and a border around items.
#include <wx/dialog.h>

#include "app/toolwindows/DialogRunners.h"
#include "ui/dashboards/BoxLayoutPrinting.h"

class wxCheckBox;
class wxRadioBox;

// Ids of the dialog's controls.
enum : int {
  ID_PRINT_TEXT_OPTIONS = 10362,
  ID_PRINT_BACKGROUND_OPTIONS = 10363,
  ID_PRINT_BORDER = 10364,
  ID_PRINT_TYPE = 10367,
};

class DashPrintOptionsDialog : public wxDialog {
 public:
  // Has no controls until created.
  DashPrintOptionsDialog() = default;
  DashPrintOptionsDialog(int textMode, int backgroundMode, int printType, bool border, wxWindow* parent,
                         wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);

  // As chosen when the dialog was closed with OK, else as given.
  const BoxPrintOptions& GetOptions() const { return m_options; }

 private:
  void OnOk(wxCommandEvent& event);

  wxRadioBox* m_textOptions = nullptr;
  wxRadioBox* m_backgroundOptions = nullptr;
  wxRadioBox* m_printType = nullptr;
  wxCheckBox* m_border = nullptr;
  BoxPrintOptions m_options;

  wxDECLARE_DYNAMIC_CLASS(DashPrintOptionsDialog);
};

// The runner of "DashPrintOptionsDialog": request.subject is the dashboard
// tab; the dialog opens on its dashboard's options and stores the choice
// there on OK only.
DialogResult RunDashPrintOptionsDialog(ShellContext&, const DialogRequest& request);
