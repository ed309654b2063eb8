#pragma once
// Tells the user that the connected vehicle's VIN is not the one stored for
// the selected vehicle and asks what to do. It only collects the answer; the
// main window carries it out. The choice of the vehicle that already carries
// this VIN is offered only when the caller found one.
#include <wx/dialog.h>

class wxRadioButton;
class wxSizer;

class WrongVinDialog : public wxDialog {
 public:
  // The answers, as the radio buttons give them.
  enum Action { kSelectDifferentVehicle = 0, kSelectMatchingVehicle = 1, kUpdateVin = 2, kIgnore = 3 };
  static constexpr int kSelectDifferentVehicleId = 10304;
  static constexpr int kSelectMatchingVehicleId = 10000;
  static constexpr int kUpdateVinId = 10319;
  static constexpr int kIgnoreId = 10340;

  WrongVinDialog() = default;
  // Shows both VINs: the one stored for the selected vehicle (empty when it
  // has none) and the one read from the connected vehicle.
  WrongVinDialog(bool vinMatchesOtherVehicle, const wxString& storedVin, const wxString& connectedVin,
                 wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxSYSTEM_MENU);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  // Set when OK is pressed; 0 until then.
  int GetWrongVinAction() const { return m_wrongVinAction; }

 private:
  void CreateControls();
  void OnOk(wxCommandEvent& event);

  bool m_vinMatchesOtherVehicle = false;
  wxString m_storedVin;
  wxString m_connectedVin;
  int m_wrongVinAction = kSelectDifferentVehicle;
  wxRadioButton* m_choices[4] = {};  // in the order of the actions
  wxSizer* m_textColumn = nullptr;
  wxSizer* m_noteRow = nullptr;
  wxSizer* m_choiceColumn = nullptr;

  wxDECLARE_DYNAMIC_CLASS(WrongVinDialog);
};
