/*
 * Runs a settings dialog on a clone of a dashboard box's item, so that the box is touched only
 * after OK. The four public runners differ only in the dialog type, the item type and the setter
 * and getter they hand to the RunSettings template, which does the work.
 */
#include "ui/dashboard-settings/SettingsDialogRunners.h"

#include <memory>

#include <wx/debug.h>
#include <wx/utils.h>

#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/GraphSettingsDialog.h"
#include "ui/dashboard-settings/MapSettingsDialog.h"
#include "ui/dashboard-settings/TableSettingsDialog.h"
#include "ui/dashboards/DashboardBox.h"
#include "ui/dashboards/DashboardLayout.h"

namespace {

// Shows a copy of the box's item in the dialog; on OK the edited copy goes
// back to the box.
template <typename Dialog, typename Item, void (Dialog::*set)(Item), Item (Dialog::*get)() const>
DialogResult RunSettings(ShellContext& shell, const DialogRequest& request) {
  // This untouched result is also what the caller gets when the subject is null or not a
  // DashboardBox, as dynamic_cast then yields null.
  DialogResult result;
  auto* box = dynamic_cast<DashboardBox*>(request.subject);
  wxCHECK_MSG(box, result, "an item settings dialog edits the item of a dashboard box");
  std::unique_ptr<DashboardItem> copy;
  {
    // The inner scope ends the busy cursor before the dialog is shown.
    wxBusyCursor busy;
    copy = CloneDashboardItem(box->GetItem());
  }
  // The cast after this line is unchecked: the box's item must be of the runner's item type.
  Dialog dialog(shell, request.parent, request.id, request.title, wxDefaultPosition, request.size, request.style);
  (dialog.*set)(static_cast<Item&>(*copy));
  result.code = dialog.ShowModal();
  // On Cancel the clone is destroyed here with its unique_ptr.
  if (result.code != wxID_OK) return result;
  // The edited value is assigned into the clone, whose ownership then passes to the box.
  static_cast<Item&>(*copy) = (dialog.*get)();
  box->TakeSettings(std::move(copy));
  return result;
}

}  // namespace

DialogResult RunGaugeSettingsDialog(ShellContext& shell, const DialogRequest& request) {
  return RunSettings<GaugeSettingsDialog, DashboardGauge, &GaugeSettingsDialog::SetGauge,
                     &GaugeSettingsDialog::GetGauge>(shell, request);
}

DialogResult RunGraphSettingsDialog(ShellContext& shell, const DialogRequest& request) {
  return RunSettings<GraphSettingsDialog, DashboardGraph, &GraphSettingsDialog::SetGraph,
                     &GraphSettingsDialog::GetGraph>(shell, request);
}

DialogResult RunTableSettingsDialog(ShellContext& shell, const DialogRequest& request) {
  return RunSettings<TableSettingsDialog, DashboardTable, &TableSettingsDialog::SetTable,
                     &TableSettingsDialog::GetTable>(shell, request);
}

DialogResult RunMapSettingsDialog(ShellContext& shell, const DialogRequest& request) {
  return RunSettings<MapSettingsDialog, DashboardMap, &MapSettingsDialog::SetMap, &MapSettingsDialog::GetMap>(
      shell, request);
}
