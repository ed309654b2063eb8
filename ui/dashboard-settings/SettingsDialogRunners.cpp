#include "ui/dashboard-settings/SettingsDialogRunners.h"

#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/GraphSettingsDialog.h"
#include "ui/dashboard-settings/MapSettingsDialog.h"
#include "ui/dashboard-settings/TableSettingsDialog.h"
#include "ui/dashboards/DashboardBox.h"

namespace {

// Shows a copy of item in the dialog; on OK the edited copy comes back into
// item.
template <typename Dialog, typename Item, void (Dialog::*set)(Item), Item (Dialog::*get)() const>
bool RunSettings(const DashboardSettingsRequest& request, DashboardItem& item) {
  Dialog dialog(request.parent, request.id, request.title, wxDefaultPosition, request.size, request.style);
  (dialog.*set)(static_cast<Item&>(item));
  if (dialog.ShowModal() != wxID_OK) return false;
  static_cast<Item&>(item) = (dialog.*get)();
  return true;
}

}  // namespace

void RegisterDashboardSettingsDialogs() {
  SetDashboardSettingsRunner(
      kDashboardGauge,
      RunSettings<GaugeSettingsDialog, DashboardGauge, &GaugeSettingsDialog::SetGauge, &GaugeSettingsDialog::GetGauge>);
  SetDashboardSettingsRunner(
      kDashboardGraph,
      RunSettings<GraphSettingsDialog, DashboardGraph, &GraphSettingsDialog::SetGraph, &GraphSettingsDialog::GetGraph>);
  SetDashboardSettingsRunner(
      kDashboardTable,
      RunSettings<TableSettingsDialog, DashboardTable, &TableSettingsDialog::SetTable, &TableSettingsDialog::GetTable>);
  SetDashboardSettingsRunner(
      kDashboardMap,
      RunSettings<MapSettingsDialog, DashboardMap, &MapSettingsDialog::SetMap, &MapSettingsDialog::GetMap>);
}
