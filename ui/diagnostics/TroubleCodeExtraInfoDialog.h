#pragma once
// The modal "Trouble Code Extra Info" dialog: the extra trouble-code
// information the tab last received, as description and value rows. It reads
// the record and the connection once, while it is created.
#include <wx/dialog.h>

class ObdDtcExtraInfoEvent;
class ShellContext;
class wxListCtrl;

class TroubleCodeExtraInfoDialog : public wxDialog {
 public:
  static constexpr wxWindowID kListId = 10352;

  TroubleCodeExtraInfoDialog(ShellContext& shell, const ObdDtcExtraInfoEvent* info, wxWindow* parent, wxWindowID id,
                             const wxString& caption, const wxPoint& position, const wxSize& size, long style);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  wxListCtrl* GetList() const { return m_list; }

 private:
  void CreateControls();
  void OnClose(wxCommandEvent& event);

  ShellContext& m_shell;
  const ObdDtcExtraInfoEvent* m_info = nullptr;
  wxListCtrl* m_list = nullptr;

  wxDECLARE_CLASS(TroubleCodeExtraInfoDialog);
};
