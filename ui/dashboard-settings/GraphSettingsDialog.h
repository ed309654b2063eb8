#pragma once
// The modal dialog in which the user edits one graph of a classic dashboard.
// It works on its own copy of the graph, shows that copy in a preview under
// its pages while the user edits, and hands the edited copy back; Cancel
// leaves the caller's graph as it was. Load, Save As and Reset work on graph
// templates (".vrt"). The "General" page chooses and styles the graph's
// eight parameters through one set of controls, showing the parameter
// selected in its list; "Grid Lines" and "Axis Info" likewise edit the
// grid-line record and the axis selected in theirs. GUI thread only.
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "ui/dashboard-settings/SettingsRowBuilder.h"
#include "ui/dashboards/DashboardGraph.h"

class DashBoard;
class ShellContext;
class GraphTextAreas;
class SettingsBinders;
class TextAreaPage;
class wxBookCtrlEvent;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxTextCtrl;

class GraphSettingsDialog : public wxDialog {
 public:
  enum {
    ID_NOTEBOOK = 10200,
    ID_PREVIEW,
    ID_LOAD,
    ID_SAVE_AS,
    ID_RESET,
    ID_PARAMETER_LIST,
    ID_ACTIVE,
    ID_PID,
    ID_SELECT_PID,
    ID_ENGLISH,
    ID_METRIC,
    ID_LINE_COLOR,
    ID_PICK_LINE_COLOR,
    ID_LINE_WIDTH,
    ID_LINE_STYLE,
    ID_SHOW_MARKER,
    ID_MARKER_TYPE,
    ID_MARKER_COLOR,
    ID_PICK_MARKER_COLOR,
    ID_MARKER_SIZE,
    ID_GRID_LINE_LIST,
    ID_AXIS_LIST,
  };

  GraphSettingsDialog();
  GraphSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                                   wxCLIP_CHILDREN);
  ~GraphSettingsDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();

  // The dialog and its preview show a copy of the graph; the lists keep
  // their selections.
  void SetGraph(DashboardGraph graph);
  // A copy of the edited graph.
  DashboardGraph GetGraph() const { return m_graph; }

  void UpdatePreview();
  void RefreshControls();
  void RefreshParameterPage();
  void RefreshMetricsPage();
  void RefreshGridLinesPage();
  void RefreshTextAreaPage();
  void RefreshAxisPage();

  // The line record of the parameter selected in the "General" page's list.
  GraphParameterInfo& GetSelectedParameterInfo();
  // The grid-line record and the axis selected in their pages' lists.
  GridLineInfo& GetSelectedGridLineInfo();
  AxisInfo& GetSelectedAxisInfo();

  // The pen-style choices (line style, grid-line style) list the pen styles
  // in the order of PenStyleRows(). Shows the stored value's text, "Solid"
  // for a value no row has; the entry is found by its translated text.
  static void SetStyleChoice(int32_t value, wxChoice* choice);
  // The stored value of the selected text; 100 (solid) when none matches.
  static int32_t GetStyleChoice(const wxChoice* choice);

  // A control of the "Metrics", "Grid Lines" or "Axis Info" page by
  // "<page> <label>" ("Metrics Zoom Factor:", "Axis Info Range Minimum:"); a
  // colour row's swatch, its button through FindPickButton.
  wxWindow* FindRowControl(const std::string& label) const { return m_rows.Find(label); }
  wxButton* FindPickButton(const std::string& label) const { return m_rows.FindPick(label); }
  TextAreaPage* GetTextAreaPage() const { return m_textAreaPage.get(); }
  DashBoard* GetPreview() const { return m_preview; }
  wxNotebook* GetNotebook() const { return m_notebook; }

 private:
  wxWindow* CreateParameterPage(wxWindow* parent);
  wxWindow* CreateMetricsPage(wxWindow* parent);
  wxWindow* CreateGridLinesPage(wxWindow* parent);
  wxWindow* CreateAxisPage(wxWindow* parent);
  size_t SelectedParameter() const;

  void OnSelectPid(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);
  void OnLoad(wxCommandEvent& event);
  void OnSaveAs(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);

  DashboardGraph m_graph;
  wxNotebook* m_notebook = nullptr;
  // Null only in a dialog created by class name.
  ShellContext* m_shell = nullptr;
  DashBoard* m_preview = nullptr;
  wxListBox* m_parameterList = nullptr;
  wxTextCtrl* m_pid = nullptr;
  wxListBox* m_gridLineList = nullptr;
  wxListBox* m_axisList = nullptr;
  std::unique_ptr<SettingsBinders> m_parameterBinders;
  std::unique_ptr<SettingsBinders> m_metricsBinders;
  std::unique_ptr<SettingsBinders> m_gridLineBinders;
  std::unique_ptr<SettingsBinders> m_axisBinders;
  RowControls m_rows;
  std::unique_ptr<GraphTextAreas> m_textAreas;
  std::unique_ptr<TextAreaPage> m_textAreaPage;

  wxDECLARE_DYNAMIC_CLASS(GraphSettingsDialog);
  wxDECLARE_EVENT_TABLE();
};
