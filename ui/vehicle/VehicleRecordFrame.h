#pragma once
// What the vehicle info and owner info tabs share: the scrolled panel with
// the "Change Status" box (Save Changes, Clear Changes and the red message),
// the changed flag that the update-UI handlers turn into enabled buttons and
// a shown message, saving with its failure message, reloading, and the
// printed report of the stored values. A tab adds its own form and says how
// its values are loaded, saved and printed. GUI thread.
#include <cstdint>
#include <memory>

#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/vehicle/VehicleRecordTabPort.h"

class ShellContext;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxSizer;
class wxTextCtrl;
class wxUpdateUIEvent;

class VehicleRecordFrame : public VexdralChildFrame {
 public:
  struct ChangeStatusIds {
    wxWindowID panel;
    wxWindowID save;
    wxWindowID clear;
    wxWindowID message;
  };

  bool IsChanged() const { return m_changed; }
  // Puts the stored values of the current vehicle into the controls and
  // clears the changed flag.
  virtual void Load() = 0;
  // The report's body, from the stored values (not the controls).
  wxString BuildReportBody();

  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

 protected:
  VehicleRecordFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port, const ChangeStatusIds& ids);

  // Creates the window with its panel and the "Change Status" box; the
  // answer is the sizer below that box, for the tab's own form.
  wxSizer* CreateFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style);
  // Fits the panel's scroll area to the form and centres the window.
  void FinishFrame();
  wxScrolledWindow* GetPanel() const { return m_panel; }
  // A label and its text control as one row of the form.
  wxTextCtrl* AddTextRow(wxFlexGridSizer* grid, const wxString& label, wxWindowID id, bool multiLine = false,
                         int height = -1, int proportion = 0);
  // The text control of a row; any text change sets the changed flag. A
  // multi-line control keeps Tab and Enter as text.
  wxTextCtrl* AddTextControl(wxFlexGridSizer* grid, wxWindowID id, bool multiLine, int height, int proportion);
  void SetChanged(bool changed) { m_changed = changed; }
  VehicleRecordTabPort& GetPort() { return *m_port; }
  ShellContext& GetShell() { return m_shell; }

  // The tab's own part of saving and printing; the store is null where
  // there is no vehicle database.
  virtual bool SaveValues(VehicleRecordStore* store, int32_t key) = 0;
  virtual std::vector<InfoReportRow> ReadReportRows(VehicleRecordStore* store, int32_t key) = 0;
  // Translated texts: the report's heading and title format ("%s - ..."
  // with the product's name) and the message of a save that failed.
  virtual wxString GetReportHeading() const = 0;
  virtual wxString GetReportTitleFormat() const = 0;
  virtual wxString GetSaveFailedMessage() const = 0;

 private:
  void OnTextChanged(wxCommandEvent& event);
  void OnSaveChanges(wxCommandEvent& event);
  void OnClearChanges(wxCommandEvent& event);
  void OnUpdateChangeButtons(wxUpdateUIEvent& event);
  void OnUpdateChangeMessage(wxUpdateUIEvent& event);

  std::unique_ptr<VehicleRecordTabPort> m_port;
  ShellContext& m_shell;
  ChangeStatusIds m_ids;
  wxScrolledWindow* m_panel = nullptr;
  bool m_changed = false;
};
