#pragma once
// The "Vehicle Info" tab: the current vehicle's VIN, year, make, model,
// type, registration, engine, transmission, weight and notes as its row of
// the vehicle database holds them, editable and saved back into that row.
// The weight shows in pounds and kilograms, each converted into the other as
// the user types; only the pounds are stored. Every load also writes the
// vehicle and its owner into the main window's status bar. GUI thread.
#include <memory>

#include "ui/vehicle/VehicleRecordFrame.h"

class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

class VehicleInfoFrame : public VehicleRecordFrame {
 public:
  enum : wxWindowID {
    kPanel = 15001,
    kVin = 15002,
    kNotes = 15003,
    kSaveButton = 15004,
    kClearButton = 15005,
    kYear = 15006,
    kMake = 15007,
    kModel = 15008,
    kRegistration = 15009,
    kEngine = 15010,
    kTransmission = 15011,
    kType = 15012,
    kPounds = 15013,
    kKilograms = 15014,
    kChangeMessage = 15015,
  };
  // The status bar's field for the vehicle's description.
  static constexpr int kStatusField = 2;

  // With the program's port.
  VehicleInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                   const wxPoint& position, const wxSize& size, long style);
  VehicleInfoFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port, wxAuiMDIParentFrame* parent,
                   wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style);

  void Load() override;
  void OnVehicleInfoDetected() override { Load(); }
  void OnConfigurationChanged() override { Load(); }
  void OnVehicleChanged() override { Load(); }
  void RefreshFromSelectedVehicle() override { Load(); }

  wxTextCtrl* GetText(wxWindowID id) const;
  wxSpinCtrl* GetPounds() const { return m_pounds; }
  wxSpinCtrl* GetKilograms() const { return m_kilograms; }

 protected:
  bool SaveValues(VehicleRecordStore* store, int32_t key) override;
  std::vector<InfoReportRow> ReadReportRows(VehicleRecordStore* store, int32_t key) override;
  wxString GetReportHeading() const override;
  wxString GetReportTitleFormat() const override;
  wxString GetSaveFailedMessage() const override;

 private:
  void CreateControls(wxSizer* content);
  wxSpinCtrl* AddWeight(wxSizer* row, const wxString& label, wxWindowID id);
  // Sets the other weight control from this one's value.
  void ConvertWeight(wxSpinCtrl* from);
  void OnPoundsChanged(wxSpinEvent& event);
  void OnPoundsText(wxCommandEvent& event);
  void OnKilogramsChanged(wxSpinEvent& event);
  void OnKilogramsText(wxCommandEvent& event);

  wxSpinCtrl* m_pounds = nullptr;
  wxSpinCtrl* m_kilograms = nullptr;
  // True while the tab itself sets one weight control from the other.
  bool m_suppress = false;
};
