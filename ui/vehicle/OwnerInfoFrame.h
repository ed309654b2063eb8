#pragma once
// The "Owner Info" tab: the current vehicle's owner (name, address, phone,
// fax, e-mail, notes) as its row of the vehicle database holds them,
// editable and saved back into that row. GUI thread.
#include <memory>

#include "ui/vehicle/VehicleRecordFrame.h"

class wxTextCtrl;

class OwnerInfoFrame : public VehicleRecordFrame {
 public:
  enum : wxWindowID {
    kNotes = 16001,
    kSaveButton = 16002,
    kClearButton = 16003,
    kPanel = 16004,
    kChangeMessage = 16005,
    kName = 16022,
    kAddress = 16023,
    kPhone = 16024,
    kFax = 16025,
    kEmail = 16026,
  };

  // With the program's port.
  OwnerInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position, const wxSize& size, long style);
  OwnerInfoFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port, wxAuiMDIParentFrame* parent,
                 wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style);

  void Load() override;
  // Not on vehicle information detected: a connection changes no owner.
  void OnConfigurationChanged() override { Load(); }
  void OnVehicleChanged() override { Load(); }

  wxTextCtrl* GetText(wxWindowID id) const;

 protected:
  bool SaveValues(VehicleRecordStore* store, int32_t key) override;
  std::vector<InfoReportRow> ReadReportRows(VehicleRecordStore* store, int32_t key) override;
  wxString GetReportHeading() const override;
  wxString GetReportTitleFormat() const override;
  wxString GetSaveFailedMessage() const override;
};
