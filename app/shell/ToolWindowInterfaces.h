#pragma once
// What the main window asks of two tool windows that other subsystems build:
// the alerts window's list (kept in the configuration) and whether the data
// view shows any value rows (the data view prompt). A tool window that does
// not implement one counts as empty.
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
