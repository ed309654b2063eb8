#pragma once
// The modal "Vehicle Manager": every vehicle of the database in a list, with
// New, Remove, Settings and Select. It ends with OK and the chosen key, or
// with Cancel only while the current vehicle is valid (or the database
// cannot be used at all), so the user does not leave it without a vehicle.
#include <wx/dialog.h>

#include <cstdint>

class VehicleManager;
class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

class VehicleManagerDialog : public wxDialog {
 public:
  enum {
    kDialogId = 10345,
    kListId = 10347,
    kNewVehicleId = 10350,
    kRemoveVehicleId = 10360,
    kVehicleSettingsId = 10370,
  };

  VehicleManagerDialog(VehicleManager& manager, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& position, const wxSize& size, long style);

  // Rebuilds the list in database order; the row of key (not -1) is
  // selected, focused and scrolled into view.
  void WidenToColumns();
  void PopulateVehicleList(int32_t keyToSelect);
  // The key of the selected row, -1 when none.
  int32_t GetSelectedVehicleKey() const;
  // Valid after ShowModal answered OK.
  int32_t GetChosenVehicleKey() const { return m_chosenKey; }
  wxListCtrl* GetList() const { return m_list; }

 private:
  void CreateControls();
  void InsertColumns();
  // Cancel is allowed with a valid current vehicle, or when the database
  // cannot be opened or written (the program then runs without a vehicle).
  bool CanLeaveWithoutVehicle();

  void OnItemActivated(wxListEvent& event);
  void OnNewVehicle(wxCommandEvent& event);
  void OnRemoveVehicle(wxCommandEvent& event);
  void OnVehicleSettings(wxCommandEvent& event);
  void OnSelectVehicle(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
  // Notes a write the database refused.
  void NoteWriteResult();

  VehicleManager& m_manager;
  wxListCtrl* m_list = nullptr;
  int32_t m_chosenKey = -1;
  bool m_writeFailed = false;

  wxDECLARE_CLASS(VehicleManagerDialog);
};
