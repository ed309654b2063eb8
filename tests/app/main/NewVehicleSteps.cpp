/*
 * Builds the script for a first start: accept the vehicle question, create a vehicle, select its
 * row and decline the connection. The steps only describe actions that run later, so they hold
 * their own copy of the vehicle. The settings step is worked while the manager's step is still
 * waiting on its New Vehicle press.
 */
#include "NewVehicleSteps.h"

#include <wx/combobox.h>
#include <wx/listctrl.h>

#include <utility>

#include "ui/vehicle/VehicleManagerDialog.h"
#include "ui/vehicle/VehicleSettingsDialog.h"

namespace {
constexpr int kModelColumn = 2;  // of the vehicle list
}

std::vector<PersonStep> FirstStartWithNewVehicle(const NewVehicle& vehicle) {
  return {
      {"Select Vehicle", wxID_OK},
      {"Vehicle Manager", wxID_NONE,
       [vehicle](wxDialog& dialog) {
         auto& manager = dynamic_cast<VehicleManagerDialog&>(dialog);
         PressButton(&manager, VehicleManagerDialog::kNewVehicleId);
         // The row is looked up only after the press, as the settings dialog must have added the
         // vehicle by then.
         wxListCtrl* list = manager.GetList();
         for (long row = 0; row < list->GetItemCount(); ++row)
           if (list->GetItemText(row, kModelColumn) == vehicle.model)
             list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
         // Lets the buttons' states follow the new selection before OK is pressed.
         manager.UpdateWindowUI(wxUPDATE_UI_RECURSE);
         PressButton(&manager, wxID_OK);
       }},
      {"Vehicle Settings", wxID_NONE,
       [vehicle](wxDialog& dialog) {
         for (const auto& [id, entry] : std::vector<std::pair<int, wxString>>{
                  {VehicleSettingsDialog::ID_YEAR, vehicle.year}, {VehicleSettingsDialog::ID_MAKE, vehicle.make}}) {
           auto* box = dynamic_cast<wxComboBox*>(dialog.FindWindow(id));
           // The lists fill from the worker, so events are pumped until the entry appears.
           EXPECT_TRUE(RunProgramUntil([&] { return box->FindString(entry) != wxNOT_FOUND; })) << entry;
           box->SetValue(entry);
         }
         dynamic_cast<wxTextEntry*>(dialog.FindWindow(VehicleSettingsDialog::ID_MODEL))->SetValue(vehicle.model);
         dynamic_cast<wxTextEntry*>(dialog.FindWindow(VehicleSettingsDialog::ID_TYPE))->SetValue(vehicle.type);
         dynamic_cast<wxTextEntry*>(dialog.FindWindow(VehicleSettingsDialog::ID_OWNER_NAME))->SetValue("Ada");
         PressButton(&dialog, wxID_OK);
       }},
      // Not now: the person connects from a tab.
      {"Vehicle Connection", wxID_CANCEL},
  };
}
