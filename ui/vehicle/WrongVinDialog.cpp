/*
 * Builds a warning that shows the stored and the connected VIN above a group of radio buttons, and
 * turns the checked button's index into the answer. The constructor stores the VINs and the match
 * flag before it calls Create, because CreateControls reads the VINs while it builds the texts and
 * Create then uses the flag to preselect or hide the matching-vehicle choice. The answer is taken
 * from the buttons when OK is pressed, not while the user clicks through them.
 */
#include "ui/vehicle/WrongVinDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <iterator>
#include <utility>

#include "app/base/ImageArchive.h"
#include "ui/vehicle/UnansweredEnd.h"

wxIMPLEMENT_DYNAMIC_CLASS(WrongVinDialog, wxDialog);

namespace {

// The radio buttons top to bottom; the index is the action they give.
const struct {
  int id;
  // Merely marked for translation here: the table is set up before a locale can be loaded, so
  // CreateControls looks the text up when it makes the buttons.
  const char* label;
} kChoices[] = {
    {WrongVinDialog::kSelectDifferentVehicleId, wxTRANSLATE("Select a different vehicle in the Vehicle Manager")},
    {WrongVinDialog::kSelectMatchingVehicleId,
     wxTRANSLATE("Select the vehicle in the Vehicle Manager that already matches this VIN")},
    {WrongVinDialog::kUpdateVinId, wxTRANSLATE("Update the VIN in the Vehicle Manager to match the connected vehicle")},
    {WrongVinDialog::kIgnoreId, wxTRANSLATE("Just ignore this warning")},
};
// m_choices has four slots and the loops run over the length of this table, so a fifth row without
// a larger array would write past its end.
static_assert(std::size(kChoices) == 4);

}  // namespace

WrongVinDialog::WrongVinDialog(bool vinMatchesOtherVehicle, const wxString& storedVin, const wxString& connectedVin,
                               wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                               const wxSize& size, long style)
    : m_vinMatchesOtherVehicle(vinMatchesOtherVehicle), m_storedVin(storedVin), m_connectedVin(connectedVin) {
  Create(parent, id, caption, position, size, style);
}

bool WrongVinDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                            const wxSize& size, long style) {
  // Keeps command events from the dialog's controls from travelling on to the parent window's
  // handlers.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, position, size, style, "dialog");
  CreateControls();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  if (m_vinMatchesOtherVehicle) {
    // Checking one button of the group clears the first one, which CreateControls had checked, so
    // a known match becomes the suggested answer.
    m_choices[kSelectMatchingVehicle]->SetValue(true);
  } else {
    // The window has already been fitted with the note and this choice in place, so after hiding
    // them it is laid out and fitted again; otherwise it would keep empty room for them. The
    // hidden button stays in m_choices, so the indexes of the later choices do not shift.
    m_textColumn->Hide(m_noteRow);
    m_choiceColumn->Hide(m_choices[kSelectMatchingVehicle]);
    Layout();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
  }
  Bind(wxEVT_BUTTON, &WrongVinDialog::OnOk, this, wxID_OK);
  // The close box and Escape take none of the choices: the warning is ignored.
  EndUnansweredOnEscapeOrClose(*this);
  return true;
}

void WrongVinDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  row->Add(new wxStaticBitmap(this, wxID_STATIC, LoadArchiveBitmap("images/warning_48x48.png", wxBITMAP_TYPE_PNG),
                              wxDefaultPosition, wxSize(48, 48), 0),
           0, wxALIGN_TOP | wxALL, 5);

  m_textColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(m_textColumn, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_textColumn->Add(new wxStaticText(this, wxID_STATIC,
                                     _("The VIN from the vehicle just connected does not match the VIN for the "
                                       "vehicle selected in the Vehicle Manager.")),
                    0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // The two VINs side by side, so the user sees which one is wrong.
  auto* vins = new wxFlexGridSizer(2, 2, 5, 10);
  m_textColumn->Add(vins, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // A missing VIN gets a visible word, so that its row does not look like a drawing error.
  const wxString none = _("(none)");
  const std::pair<wxString, wxString> rows[] = {
      {_("VIN in the Vehicle Manager:"), m_storedVin.empty() ? none : m_storedVin},
      {_("VIN of the connected vehicle:"), m_connectedVin.empty() ? none : m_connectedVin},
  };
  for (const auto& [label, vin] : rows) {
    vins->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
    // A VIN is the vehicle's text: shown as it is, never as a mnemonic.
    auto* value = new wxStaticText(this, wxID_STATIC, wxString());
    value->SetLabelText(vin);
    value->SetFont(value->GetFont().Bold());
    vins->Add(value, 0, wxALIGN_CENTER_VERTICAL);
  }
  m_textColumn->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  m_noteRow = new wxBoxSizer(wxHORIZONTAL);
  m_textColumn->Add(m_noteRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  auto* note = new wxStaticText(this, wxID_STATIC, _("The VIN does match a different vehicle in the Vehicle Manager!"));
  note->SetForegroundColour(wxColour(255, 0, 0));
  m_noteRow->Add(note, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_noteRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  m_textColumn->Add(new wxStaticText(this, wxID_STATIC, _("What would you like to do:")), 0, wxALIGN_LEFT | wxALL, 5);

  m_choiceColumn = new wxBoxSizer(wxVERTICAL);
  m_textColumn->Add(m_choiceColumn, 0, wxALIGN_LEFT | wxLEFT, 30);
  for (size_t i = 0; i < std::size(kChoices); ++i) {
    // The group style on the first button starts a group that the following ones join, which makes
    // the choices exclude each other. The first one starts out checked, so OK finds an answer even
    // when the user touches nothing.
    m_choices[i] = new wxRadioButton(this, kChoices[i].id, wxGetTranslation(kChoices[i].label), wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    m_choices[i]->SetValue(i == 0);
    m_choiceColumn->Add(m_choices[i], 0, wxALIGN_LEFT | wxALL, 5);
  }

  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND | wxALL,
           5);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, _("&OK"));
  ok->SetDefault();
  ok->SetFocus();
  buttons->AddButton(ok);
  buttons->Realize();
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void WrongVinDialog::OnOk(wxCommandEvent& event) {
  for (size_t i = 0; i < std::size(kChoices); ++i) {
    if (m_choices[i]->GetValue()) {
      // The index is stored as the action, so the rows of kChoices must keep the order of the
      // Action enum: with the VIN update checked, i is 2 and the caller gets kUpdateVin.
      m_wrongVinAction = static_cast<int>(i);
      break;
    }
  }
  // Lets the dialog's own OK handling follow, which ends the modal run; without it the button
  // would store the answer and leave the dialog open.
  event.Skip();
}
