#pragma once
// What the main window asks of windows that other subsystems build: the
// alerts window's list (kept in the configuration), whether the data view
// shows any value rows (the data view prompt), the data control panel's
// update and a dashboard tab's kind and layout file. A window that does not
// implement one counts as empty.
#include <wx/string.h>

#include "app/config/DashboardTabKind.h"
#include "foundation/YXmlDocument.h"

class AlertsListWindow {
 public:
  virtual ~AlertsListWindow() = default;
  virtual void ClearAlerts() = 0;
  // alertsData is the "alerts_data" element, or null.
  virtual void ReadAlertsList(YXmlNode alertsData) = 0;
  // A new "alerts_list" element for the caller to attach, or null.
  virtual YXmlNode WriteAlertsList() = 0;
};

class DataViewWindow {
 public:
  virtual ~DataViewWindow() = default;
  virtual bool HasValueRows() const = 0;
};

// The "Data Control Panel" pane: brought up to date with the log before the
// tool windows at every refresh.
class DataControlPanelWindow {
 public:
  virtual ~DataControlPanelWindow() = default;
  virtual void UpdateFrameControls() = 0;
};

// Implemented by the dashboard tabs: the kind the configuration stores for
// the tab, and the layout file a new tab loads (a load error is the tab's to
// report).
class DashboardTabWindow {
 public:
  virtual ~DashboardTabWindow() = default;
  virtual DashboardTabKind GetDashboardTabKind() const = 0;
  virtual void LoadLayoutFile(const wxString& path) = 0;
  // A new tab opened without a layout file: what it shows first.
  virtual void StartWithoutLayout() {}
};
