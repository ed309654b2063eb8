#pragma once
// The modal "Vehicle Settings" dialog: year, make, model and type chosen from
// the lists of the worker's OBD-II databases (or typed in), owner name and
// VIN. It never touches the vehicle database: the vehicle manager sets its
// fields before it runs and reads them after OK.
#include <wx/dialog.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "app/events/EventTargets.h"

class wxComboBox;
class wxCommandEvent;
class wxHyperlinkEvent;
class wxInitDialogEvent;
class wxTextCtrl;
class ObdObdiiKeyEvent;
class ShellContext;
class ObdVehicleListsEvent;

class VehicleSettingsDialog : public wxDialog {
 public:
  enum : wxWindowID {
    ID_DIALOG = 10294,
    ID_YEAR = 10000,
    ID_MAKE = 10001,
    ID_MODEL = 10002,
    ID_TYPE = 10003,
    ID_OWNER_NAME = 10378,
    ID_VIN = 10380,
    ID_CANT_FIND_VEHICLE = 10381,
  };

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  VehicleSettingsDialog();
  // Requests go to the worker and the last owner name to the settings, both
  // through shell.
  VehicleSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id = ID_DIALOG,
                        const wxString& caption = _("Vehicle Settings"), const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN);
  ~VehicleSettingsDialog() override;

  // Hiding the dialog (its modal run ending included) drops the answers to
  // the requests posted so far.
  bool Show(bool show = true) override;

  // The vehicle's fields: set before the dialog is shown, read after OK.
  const wxString& GetYear() const { return m_year; }
  void SetYear(const wxString& year) { m_year = year; }
  const wxString& GetMake() const { return m_make; }
  void SetMake(const wxString& make) { m_make = make; }
  const wxString& GetModel() const { return m_model; }
  void SetModel(const wxString& model) { m_model = model; }
  const wxString& GetType() const { return m_type; }
  void SetType(const wxString& type) { m_type = type; }
  // Empty after OK while a key request was still unanswered, so that the
  // worker looks the key up when the vehicle is selected.
  const wxString& GetObdiiKey() const { return m_obdiiKey; }
  void SetObdiiKey(const wxString& key) { m_obdiiKey = key; }
  uint32_t GetDiagnosticType() const { return m_diagnosticType; }
  void SetDiagnosticType(uint32_t type) { m_diagnosticType = type; }
  const wxString& GetOwnerName() const { return m_ownerName; }
  void SetOwnerName(const wxString& name) { m_ownerName = name; }
  const wxString& GetVin() const { return m_vin; }
  void SetVin(const wxString& vin) { m_vin = vin; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  struct DetailBox;
  static const DetailBox kDetailBoxes[4];

  void CreateControls();
  void PostGetVehicleListsCommand();
  void PostGetObdiiKeyCommand();
  void CopyBoxesToFields();
  ReplyTarget GetReplyTarget();

  void OnInitDialog(wxInitDialogEvent& event);
  // Year, make, model and type: the same steps for each box.
  void OnDetailChanged(wxCommandEvent& event);
  void OnCantFindVehicle(wxHyperlinkEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnVehicleLists(ObdVehicleListsEvent& event);
  void OnObdiiKey(ObdObdiiKeyEvent& event);

  wxString m_year;
  wxString m_make;
  wxString m_model;
  wxString m_type;
  wxString m_obdiiKey;
  uint32_t m_diagnosticType = 0;
  wxString m_ownerName;
  wxString m_vin;

  wxComboBox* m_yearBox = nullptr;
  wxComboBox* m_makeBox = nullptr;
  wxComboBox* m_modelBox = nullptr;
  wxComboBox* m_typeBox = nullptr;
  wxTextCtrl* m_ownerNameBox = nullptr;
  wxTextCtrl* m_vinBox = nullptr;

  ShellContext* m_shell = nullptr;
  // Set while the dialog changes a box itself: the text events that raises
  // are not the user's.
  bool m_changingBoxes = false;
  // Key requests posted and not answered yet.
  uint32_t m_pendingKeyRequests = 0;
  // Registered while the dialog is shown: answers reach it only then.
  std::unique_ptr<ReplyTargetRegistration> m_replyTarget;

  wxDECLARE_DYNAMIC_CLASS(VehicleSettingsDialog);
};
