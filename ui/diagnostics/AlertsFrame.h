#pragma once
// The "Alerts" tool window: a tree of alerts, each with its conditions on
// PID values, the settings of the selected item in a grid, and a legend of
// the state colours. On every refresh of the log's current frame (and when
// logging stops) every alert is evaluated, coloured, sounded and, while
// recording, bookmarks the frame where it starts to match. The configuration
// keeps the alerts through AlertsListWindow.
#include <memory>
#include <vector>

#include <wx/treectrl.h>

#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/diagnostics/AlertsTabPort.h"

class AlertItemData;
class ShellContext;
class wxButton;
class wxPropertyGrid;
class wxPropertyGridEvent;

class AlertsFrame : public VexdralChildFrame, public AlertsListWindow {
 public:
  enum : wxWindowID {
    kTreeId = 10190,
    kAddAlertId = 10258,
    kAddConditionId = 10289,
    kDeleteItemId = 10290,
    kSettingsId = 10291,
    kMatchedSwatchId = 10000,
    kUnmatchedSwatchId = 10001,
    kNoValueSwatchId = 10002,
  };

  // With the program's port.
  AlertsFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
              const wxPoint& position, const wxSize& size, long style);
  AlertsFrame(ShellContext& shell, std::unique_ptr<AlertsTabPort> port, wxAuiMDIParentFrame* parent, wxWindowID id,
              const wxString& title, const wxPoint& position, const wxSize& size, long style);
  ~AlertsFrame() override;

  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);

  void ClearAlerts() override;
  void ReadAlertsList(YXmlNode alertsData) override;
  YXmlNode WriteAlertsList() override;

  void OnFrameChanged() override { EvaluateAlerts(); }
  // Also evaluates when logging stops, so that a playing alert falls silent then.
  void OnLoggingStateChanged(int state) override;

  void EvaluateAlerts();
  // Invalid when nothing is selected.
  wxTreeItemId GetSelectedItem() const;
  bool IsAlert(const wxTreeItemId& item) const;
  bool IsCondition(const wxTreeItemId& item) const { return !IsAlert(item); }
  // Null for the root or an invalid item.
  AlertRecord* GetRecord(const wxTreeItemId& item) const;
  // The alerts and their conditions in tree order.
  std::vector<wxTreeItemId> GetAlertItems() const;
  std::vector<wxTreeItemId> GetConditionItems(const wxTreeItemId& alert) const;

  wxTreeCtrl* GetTree() const { return m_tree; }
  wxPropertyGrid* GetSettingsGrid() const { return m_grid; }
  wxButton* GetAddAlertButton() const { return m_addAlert; }
  wxButton* GetAddConditionButton() const { return m_addCondition; }
  wxButton* GetDeleteItemButton() const { return m_deleteItem; }

 private:
  void CreateControls();
  wxTreeItemId AppendItem(const wxTreeItemId& parent, AlertRecord record, const wxString& firstLabel);
  void UpdateItemLabel(const wxTreeItemId& item);
  void ShowItemSettings(const wxTreeItemId& item);
  void ApplyItemSettings(const wxTreeItemId& item);
  // Selects a new item, then evaluates and shows its settings.
  void FinishEdit(const wxTreeItemId& item);

  void OnTreeSelectionChanged(wxTreeEvent& event);
  void OnAddAlert(wxCommandEvent& event);
  void OnAddCondition(wxCommandEvent& event);
  void OnDeleteItem(wxCommandEvent& event);
  void OnUpdateAddAlert(wxUpdateUIEvent& event);
  void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
  void OnUpdateSettings(wxUpdateUIEvent& event);
  void OnSettingsChanged(wxPropertyGridEvent& event);

  ShellContext& m_shell;
  std::unique_ptr<AlertsTabPort> m_port;
  wxTreeCtrl* m_tree = nullptr;
  wxPropertyGrid* m_grid = nullptr;
  wxButton* m_addAlert = nullptr;
  wxButton* m_addCondition = nullptr;
  wxButton* m_deleteItem = nullptr;
  wxTreeItemId m_root;

  wxDECLARE_CLASS(AlertsFrame);
  wxDECLARE_EVENT_TABLE();
};
