#pragma once
// The modal dialog in which the user edits one gauge of a classic dashboard.
// It works on its own copy of the gauge, shows that copy in a preview under
// its pages while the user edits, and hands the edited copy back; Cancel
// leaves the caller's gauge as it was. Load, Save As and Reset work on gauge
// templates (".vgt"). GUI thread only.
#include <map>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "ui/dashboard-settings/GaugeSettingsRules.h"
#include "ui/dashboard-settings/SettingsRowBuilder.h"
#include "ui/dashboards/DashboardGauge.h"

class DashBoard;
class ShellContext;
class GaugeTextAreas;
class SettingsBinders;
class TextAreaPage;
class wxBookCtrlEvent;
class wxButton;
class wxListBox;
class wxNotebook;
class wxRadioButton;
class wxTextCtrl;

class GaugeSettingsDialog : public wxDialog {
 public:
  enum {
    ID_NOTEBOOK = 10177,
    ID_PREVIEW,
    ID_PID,
    ID_SELECT_PID,
    ID_ENGLISH,
    ID_METRIC,
    ID_LOAD,
    ID_SAVE_AS,
    ID_RESET,
    ID_METRICS_NOTEBOOK,
  };

  GaugeSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                   wxCLIP_CHILDREN);
  ~GaugeSettingsDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  // The dialog and its preview show a copy of the gauge.
  void SetGauge(DashboardGauge gauge);
  // A copy of the edited gauge.
  DashboardGauge GetGauge() const { return m_gauge; }

  void UpdatePreview();
  void RefreshControls();
  void RefreshGeneralPage();
  void RefreshMetricsPage();
  void RefreshColorBandPage();
  void RefreshNeedlePage();
  void RefreshTextAreaPage();
  void RefreshTickPage();

  // The control of a row by its untranslated label ("Range Minimum:", "Draw
  // Outer Border"); a colour row's swatch. Null when no row has the label.
  // A colour band's controls are "<n>. Color Band From", "<n>. From",
  // "<n>. To" and "<n>. Color"; a tick group's "<group> <label>" ("Large
  // Ticks Length:", "Small Ticks Color").
  wxWindow* FindRowControl(const std::string& label) const;
  // A colour row's "Pick Color" button; a band's by "<n>.", a tick group's
  // by its title, a needle's by its label ("Fill Color").
  wxButton* FindPickButton(const std::string& label) const;
  TextAreaPage* GetTextAreaPage() const { return m_textAreaPage.get(); }
  DashBoard* GetPreview() const { return m_preview; }
  wxNotebook* GetNotebook() const { return m_notebook; }

 private:
  wxWindow* CreateGeneralPage(wxWindow* parent);
  wxWindow* CreateMetricsPage(wxWindow* parent);
  wxWindow* CreateColorBandPage(wxWindow* parent);
  wxWindow* CreateNeedlePage(wxWindow* parent);
  wxWindow* CreateTickPage(wxWindow* parent);
  // The page's group of rows with their controls, bound to the binders.
  wxSizer* CreateRows(wxWindow* parent, const GaugePage& page, SettingsBinders& binders, bool horizontal);

  void OnSelectPid(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);
  void OnLoad(wxCommandEvent& event);
  void OnSaveAs(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);

  DashboardGauge m_gauge;
  wxNotebook* m_notebook = nullptr;
  ShellContext* m_shell = nullptr;
  DashBoard* m_preview = nullptr;
  wxTextCtrl* m_pid = nullptr;
  std::unique_ptr<SettingsBinders> m_generalBinders;
  std::unique_ptr<SettingsBinders> m_metricsBinders;
  std::unique_ptr<SettingsBinders> m_bandBinders;
  std::unique_ptr<SettingsBinders> m_needleBinders;
  std::unique_ptr<SettingsBinders> m_tickBinders;
  std::unique_ptr<GaugeTextAreas> m_textAreas;
  std::unique_ptr<TextAreaPage> m_textAreaPage;
  wxListBox* m_needleList = nullptr;
  RowControls m_rows;

  wxDECLARE_CLASS(GaugeSettingsDialog);
  wxDECLARE_EVENT_TABLE();
};
