#pragma once
// The modal dialog in which the user edits one table of a classic
// dashboard: on "General" the list of parameters it shows, one row each, in
// English or metric units; on "Columns" its seven columns (shown or not,
// width and its measure, alignment, place). It works on its own copy,
// shows it in a preview, and hands the copy back on OK. Load, Save As and
// Reset work on table templates (".vtt"). GUI thread only.
#include <memory>

#include <wx/dialog.h>

#include "ui/dashboards/DashboardTable.h"

class DashBoard;
class ShellContext;
class PreviewUpdates;
class SettingsBinders;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

class TableSettingsDialog : public wxDialog {
 public:
  enum {
    ID_NOTEBOOK = 10250,
    ID_PREVIEW,
    ID_LOAD,
    ID_SAVE_AS,
    ID_RESET,
    ID_PARAMETER_LIST,
    ID_ADD_PARAMETER,
    ID_REMOVE_PARAMETER,
    ID_PARAMETER_UP,
    ID_PARAMETER_DOWN,
    ID_PID,
    ID_SELECT_PID,
    ID_ENGLISH,
    ID_METRIC,
    ID_COLUMN_LIST,
    ID_SHOW_COLUMN,
    ID_WIDTH_TYPE,
    ID_WIDTH,
    ID_ALIGNMENT,
    ID_COLUMN_UP,
    ID_COLUMN_DOWN,
  };

  TableSettingsDialog();
  TableSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                   wxCLIP_CHILDREN);
  ~TableSettingsDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  // The dialog and its preview show a copy of the table; the lists keep
  // their selections, clamped to the new lists.
  void SetTable(DashboardTable table);
  // A copy of the edited table.
  DashboardTable GetTable() const { return m_table; }

  void UpdatePreview();
  void RefreshControls();
  void RefreshParameterPage();
  void RefreshColumnPage();

  DashBoard* GetPreview() const { return m_preview; }
  wxNotebook* GetNotebook() const { return m_notebook; }

 private:
  wxWindow* CreateParameterPage(wxWindow* parent);
  wxWindow* CreateColumnPage(wxWindow* parent);
  TableColumnInfo& SelectedColumn();

  void OnAddParameter(wxCommandEvent& event);
  void OnRemoveParameter(wxCommandEvent& event);
  void OnMoveParameter(wxCommandEvent& event);
  void OnSelectPid(wxCommandEvent& event);
  void OnUnitSystem(wxCommandEvent& event);
  void OnMoveColumn(wxCommandEvent& event);
  void OnLoad(wxCommandEvent& event);
  void OnSaveAs(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);

  DashboardTable m_table;
  wxNotebook* m_notebook = nullptr;
  // Null only in a dialog created by class name.
  ShellContext* m_shell = nullptr;
  DashBoard* m_preview = nullptr;
  wxListBox* m_parameterList = nullptr;
  wxTextCtrl* m_pid = nullptr;
  wxRadioButton* m_english = nullptr;
  wxRadioButton* m_metric = nullptr;
  // Enabled while the parameter list has entries.
  std::vector<wxWindow*> m_parameterControls;
  wxListBox* m_columnList = nullptr;
  std::unique_ptr<PreviewUpdates> m_previewUpdates;
  std::unique_ptr<SettingsBinders> m_columnBinders;

  wxDECLARE_DYNAMIC_CLASS(TableSettingsDialog);
  wxDECLARE_EVENT_TABLE();
};
