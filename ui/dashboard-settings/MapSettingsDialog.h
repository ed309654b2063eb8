#pragma once
// The modal dialog in which the user edits one map of a classic dashboard:
// its column, row and cell value parameters on "General", its cell look,
// colour scale and statistic on "Metrics", and how the column and row
// parameters' ranges are cut into cells on "Columns" and "Rows". It works
// on its own copy, shows it in a preview filled with sample cells, and
// hands the copy back on OK. Load, Save As and Reset work on map templates
// (".vmt"). GUI thread only.
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "ui/dashboard-settings/SettingsRowBuilder.h"
#include "ui/dashboards/DashboardMap.h"

class DashBoard;
class ShellContext;
class PreviewUpdates;
class SettingsBinders;
class wxListBox;
class wxNotebook;
class wxTextCtrl;

class MapSettingsDialog : public wxDialog {
 public:
  enum {
    ID_NOTEBOOK = 10230,
    ID_PREVIEW,
    ID_LOAD,
    ID_SAVE_AS,
    ID_RESET,
    ID_PARAMETER_LIST,
    ID_PID,
    ID_SELECT_PID,
    ID_ENGLISH,
    ID_METRIC,
  };

  MapSettingsDialog();
  MapSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                 wxCLIP_CHILDREN);
  ~MapSettingsDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  // The dialog and its preview show a copy of the map; the parameter list
  // keeps its selection.
  void SetMap(DashboardMap map);
  // A copy of the edited map.
  DashboardMap GetMap() const { return m_map; }

  void UpdatePreview();
  void RefreshControls();
  void RefreshParameterInfo();
  void RefreshMetricsPage();
  void RefreshColumnsPage();
  void RefreshRowsPage();

  // A row's control by its untranslated label; the "Columns" and "Rows"
  // pages' by "Columns <label>" and "Rows <label>". A colour row's swatch.
  wxWindow* FindRowControl(const std::string& label) const { return m_rows.Find(label); }
  wxButton* FindPickButton(const std::string& label) const { return m_rows.FindPick(label); }
  DashBoard* GetPreview() const { return m_preview; }
  wxNotebook* GetNotebook() const { return m_notebook; }

 private:
  wxWindow* CreateParameterPage(wxWindow* parent);
  int SelectedParameter() const;

  void OnSelectPid(wxCommandEvent& event);
  void OnLoad(wxCommandEvent& event);
  void OnSaveAs(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);

  DashboardMap m_map;
  wxNotebook* m_notebook = nullptr;
  // Null only in a dialog created by class name.
  ShellContext* m_shell = nullptr;
  DashBoard* m_preview = nullptr;
  wxListBox* m_parameterList = nullptr;
  wxTextCtrl* m_pid = nullptr;
  std::unique_ptr<PreviewUpdates> m_previewUpdates;
  std::unique_ptr<SettingsBinders> m_parameterBinders;
  std::unique_ptr<SettingsBinders> m_metricsBinders;
  std::unique_ptr<SettingsBinders> m_columnsBinders;
  std::unique_ptr<SettingsBinders> m_rowsBinders;
  RowControls m_rows;

  wxDECLARE_DYNAMIC_CLASS(MapSettingsDialog);
  wxDECLARE_EVENT_TABLE();
};
