#pragma once
// Asks how thoroughly to scan the connected vehicle for the parameters it
// supports: normal or aggressive. Validate ends it with wxID_OK and the
// chosen scan mode; Cancel, Escape or the close box with wxID_CANCEL and
// mode 0.
#include <wx/dialog.h>

class wxRadioBox;

class ValidatePidsDialog : public wxDialog {
 public:
  enum : wxWindowID { kDialogId = 10354, kScanTypeId = 10000 };
  enum ScanMode : int { kNoScan = 0, kNormalScan = 1, kAggressiveScan = 2 };

  ValidatePidsDialog() = default;
  ValidatePidsDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                     const wxSize& size, long style);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  // 0 until Validate is pressed.
  int GetScanMode() const { return m_scanMode; }
  wxRadioBox* GetScanType() const { return m_scanType; }

 private:
  void CreateControls();
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxRadioBox* m_scanType = nullptr;
  int m_scanMode = kNoScan;

  wxDECLARE_DYNAMIC_CLASS(ValidatePidsDialog);
  wxDECLARE_EVENT_TABLE();
};
