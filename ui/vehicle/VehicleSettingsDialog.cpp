/*
 * Lets the user enter a vehicle's year, make, model and type with an owner name and an optional
 * VIN, and checks them on OK. A change in a detail box posts two commands through the shell, one
 * for new drop-down lists and one for the OBDII key; the answers return as events. One table of
 * member pointers lets the same code serve all four boxes. The handlers share a flag that mutes
 * the dialog's own box changes and a count of key requests still unanswered.
 */
#include "ui/vehicle/VehicleSettingsDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/base/ComboBoxTabStop.h"
#include "app/config/AppSettings.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"

wxIMPLEMENT_DYNAMIC_CLASS(VehicleSettingsDialog, wxDialog);

// One of the four vehicle-detail boxes: its control, its field and the texts
// of its "Other..." entry box.
struct VehicleSettingsDialog::DetailBox {
  wxWindowID id;
  // The table keeps the untranslated texts, only marked by wxTRANSLATE, and wxGetTranslation looks
  // them up on use. A static table can be built before the program has set its language.
  const char* label;
  wxComboBox* VehicleSettingsDialog::*box;
  // Holds the text last taken from the box. OnDetailChanged compares the two, and only a
  // difference counts as a change.
  wxString VehicleSettingsDialog::*field;
  const YArrayString& (ObdVehicleListsEvent::*list)() const;
  const char* caption;
  const char* message;
};

// The year has to stay first, because OnInitDialog and OnOK set the focus through kDetailBoxes[0].
// The order is also that of the rows on the form.
const VehicleSettingsDialog::DetailBox VehicleSettingsDialog::kDetailBoxes[4] = {
    {ID_YEAR, wxTRANSLATE("Year:"), &VehicleSettingsDialog::m_yearBox, &VehicleSettingsDialog::m_year,
     &ObdVehicleListsEvent::GetYears, wxTRANSLATE("Input Year"), wxTRANSLATE("Please type in the year:")},
    {ID_MAKE, wxTRANSLATE("Make:"), &VehicleSettingsDialog::m_makeBox, &VehicleSettingsDialog::m_make,
     &ObdVehicleListsEvent::GetMakes, wxTRANSLATE("Input Make"), wxTRANSLATE("Please type in the make:")},
    {ID_MODEL, wxTRANSLATE("Model:"), &VehicleSettingsDialog::m_modelBox, &VehicleSettingsDialog::m_model,
     &ObdVehicleListsEvent::GetModels, wxTRANSLATE("Input Model"), wxTRANSLATE("Please type in the model:")},
    {ID_TYPE, wxTRANSLATE("Type:"), &VehicleSettingsDialog::m_typeBox, &VehicleSettingsDialog::m_type,
     &ObdVehicleListsEvent::GetTypes, wxTRANSLATE("Input Type"), wxTRANSLATE("Please type in the type:")},
};

namespace {

// The entry that ends every list and asks for a text of the user's own.
wxString OtherEntry() { return _("Other..."); }

// A model year as people write it: four digits.
bool IsFourDigitYear(const wxString& year) {
  // 2007 passes, while 07, 20070 and 2007 with a blank in front do not, so OnOK trims first. The
  // length test also rules out an empty text, which all_of alone would accept.
  return year.length() == 4 && std::all_of(year.begin(), year.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// Sets the dialog's flag for the life of the guard.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  // Puts back the earlier value rather than false, so a guard inside another one does not unmute
  // the boxes too early.
  ~FlagGuard() { m_flag = m_old; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

// Required by wxIMPLEMENT_DYNAMIC_CLASS, which creates objects without arguments.
VehicleSettingsDialog::VehicleSettingsDialog() = default;

VehicleSettingsDialog::VehicleSettingsDialog(ShellContext& shell, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& position, const wxSize& size,
                                             long style)
    : m_shell(&shell) {
  Create(parent, id, caption, position, size, style);
}

VehicleSettingsDialog::~VehicleSettingsDialog() = default;

bool VehicleSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& position, const wxSize& size, long style) {
  // Command events from the dialog's controls stop at the dialog instead of travelling on to the
  // parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog")) return false;
  CreateControls();
  // Fit sizes the dialog to its controls, SetSizeHints makes that the smallest size allowed, and
  // centring comes last because it needs the final size.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre();

  Bind(wxEVT_INIT_DIALOG, &VehicleSettingsDialog::OnInitDialog, this);
  for (const DetailBox& detail : kDetailBoxes)
    Bind(wxEVT_TEXT, &VehicleSettingsDialog::OnDetailChanged, this, detail.id);
  Bind(wxEVT_HYPERLINK, &VehicleSettingsDialog::OnCantFindVehicle, this, ID_CANT_FIND_VEHICLE);
  Bind(wxEVT_BUTTON, &VehicleSettingsDialog::OnOK, this, wxID_OK);
  Bind(EVT_OBD_VEHICLE_LISTS, &VehicleSettingsDialog::OnVehicleLists, this);
  Bind(EVT_OBD_OBDII_KEY, &VehicleSettingsDialog::OnObdiiKey, this);

  AppSettings* settings = m_shell->GetSettings();
  m_ownerName = settings ? settings->GetLastUsedOwnerName() : wxString();
  return true;
}

void VehicleSettingsDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  top->Add(groups, 0, wxEXPAND | wxALL, 5);

  auto* details = new wxStaticBoxSizer(wxVERTICAL, this, _("Vehicle Details"));
  groups->Add(details, 1, wxEXPAND | wxALL, 5);
  auto* detailGrid = new wxFlexGridSizer(0, 2, 0, 0);
  detailGrid->AddGrowableCol(0);
  detailGrid->AddGrowableCol(1);
  details->Add(detailGrid, 0, wxEXPAND | wxALL, 5);
  // The order of creation is the default tab order, so the keyboard walks the boxes in the order
  // of the table. The controls are children of the static box, as wxWidgets advises for a
  // wxStaticBoxSizer.
  for (const DetailBox& detail : kDetailBoxes) {
    detailGrid->Add(new wxStaticText(details->GetStaticBox(), wxID_STATIC, wxGetTranslation(detail.label)), 0,
                    wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    this->*detail.box = new wxComboBox(details->GetStaticBox(), detail.id, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    MakeComboBoxOneTabStop(this->*detail.box);
    detailGrid->Add(this->*detail.box, 1, wxEXPAND | wxALL, 5);
  }
  details->Add(new wxStaticLine(details->GetStaticBox(), wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
  details->Add(new wxHyperlinkCtrl(details->GetStaticBox(), ID_CANT_FIND_VEHICLE, _("Can't find your vehicle?"),
                                   wxEmptyString),
               0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  auto* other = new wxStaticBoxSizer(wxVERTICAL, this, _("Other Information"));
  groups->Add(other, 1, wxEXPAND | wxALL, 5);
  auto* otherGrid = new wxFlexGridSizer(0, 2, 0, 0);
  otherGrid->AddGrowableCol(1);
  other->Add(otherGrid, 0, wxEXPAND | wxALL, 5);
  otherGrid->Add(new wxStaticText(other->GetStaticBox(), wxID_STATIC, _("Owner Name:")), 0,
                 wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_ownerNameBox = new wxTextCtrl(other->GetStaticBox(), ID_OWNER_NAME);
  // OK refuses an empty name; the empty field says so beforehand.
  m_ownerNameBox->SetHint(_("Required"));
  otherGrid->Add(m_ownerNameBox, 1, wxEXPAND | wxALL, 5);
  otherGrid->Add(new wxStaticText(other->GetStaticBox(), wxID_STATIC, _("(Optional) VIN:")), 0,
                 wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_vinBox = new wxTextCtrl(other->GetStaticBox(), ID_VIN);
  otherGrid->Add(m_vinBox, 1, wxEXPAND | wxALL, 5);
  other->Add(new wxStaticText(other->GetStaticBox(), wxID_STATIC,
                              _("The software will automatically try to read\nthe VIN from the vehicle when you "
                                "connect."),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, _("&OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
}

bool VehicleSettingsDialog::Show(bool show) {
  // Hiding the dialog gives up its reply target; the next request made through GetReplyTarget
  // registers a new one.
  if (!show) m_replyTarget.reset();
  return wxDialog::Show(show);
}

ReplyTarget VehicleSettingsDialog::GetReplyTarget() {
  if (!m_replyTarget) {
    m_replyTarget = std::make_unique<ReplyTargetRegistration>(this);
    // The count belongs to the present registration. Requests posted under a dropped target could
    // otherwise keep it above 0, and OnOK would then discard a key that is up to date.
    m_pendingKeyRequests = 0;
  }
  return m_replyTarget->GetTarget();
}

// Afterwards each field equals its box, so OnDetailChanged sees no change until a text differs
// again.
void VehicleSettingsDialog::CopyBoxesToFields() {
  for (const DetailBox& detail : kDetailBoxes) this->*detail.field = (this->*detail.box)->GetValue();
}

void VehicleSettingsDialog::PostGetVehicleListsCommand() {
  CopyBoxesToFields();
  m_shell->PostCommand(ObdCmdGetVehicleListsEvent(GetReplyTarget(), m_year, m_make, m_model, m_type));
}

void VehicleSettingsDialog::PostGetObdiiKeyCommand() {
  CopyBoxesToFields();
  m_shell->PostCommand(ObdCmdGetObdiiKeyEvent(GetReplyTarget(), m_year, m_make, m_model, m_type));
  // Counted only after GetReplyTarget has run, because that call sets the count back to 0 when it
  // registers a new target.
  ++m_pendingKeyRequests;
}

void VehicleSettingsDialog::OnInitDialog(wxInitDialogEvent&) {
  {
    // While the guard lives, a text event raised by this filling returns early from
    // OnDetailChanged instead of posting requests box by box.
    FlagGuard quiet(m_changingBoxes);
    for (const DetailBox& detail : kDetailBoxes) (this->*detail.box)->ChangeValue(this->*detail.field);
  }
  m_ownerNameBox->ChangeValue(m_ownerName);
  m_vinBox->ChangeValue(m_vin);
  (this->*kDetailBoxes[0].box)->SetFocus();
  // Both requests are posted without a comparison, since the boxes now equal the fields and
  // nothing would count as a change.
  PostGetVehicleListsCommand();
  PostGetObdiiKeyCommand();
}

void VehicleSettingsDialog::OnDetailChanged(wxCommandEvent& event) {
  if (m_changingBoxes) return;
  const DetailBox* detail = nullptr;
  for (const DetailBox& candidate : kDetailBoxes)
    if (candidate.id == event.GetId()) detail = &candidate;
  if (!detail) return;
  wxComboBox* box = this->*detail->box;

  if (box->GetValue() == OtherEntry()) {
    // Cancel and an empty entry both give an empty text, and the field's previous text then
    // returns to the box. With 2007 in the field, choosing "Other..." and cancelling shows 2007
    // again, and the comparison at the end posts nothing.
    wxString text = wxGetTextFromUser(wxGetTranslation(detail->message), wxGetTranslation(detail->caption),
                                      wxEmptyString, this, wxDefaultCoord, wxDefaultCoord, true);
    if (text.empty()) text = this->*detail->field;
    FlagGuard quiet(m_changingBoxes);
    // Searched only now, after the entry box has closed, since a lists event handled while it was
    // open may have replaced the entries.
    if (!text.empty() && box->FindString(text) == wxNOT_FOUND) box->Append(text);
    const int entry = text.empty() ? wxNOT_FOUND : box->FindString(text);
    if (entry == wxNOT_FOUND) {
      // Reached when there is neither a new nor a previous text; it clears "Other..." from the
      // box.
      box->ChangeValue(text);
    } else {
      // FindString ignores case by default, so ford typed while Ford is listed picks that entry,
      // and the listed spelling replaces the typed one.
      box->SetSelection(entry);
      box->ChangeValue(box->GetString(entry));
    }
  }

  // One comparison covers both posts, because the first of them copies the boxes to the fields and
  // so ends the difference. Each keystroke counts: typing 2007 into an empty box posts requests
  // for 2, 20, 200 and 2007.
  if (box->GetValue() != this->*detail->field) {
    PostGetVehicleListsCommand();
    PostGetObdiiKeyCommand();
  }
}

// Replaces the entries of all four boxes without disturbing what the user is typing, as the answer
// may arrive in the middle of a word. Text, caret and selection are noted before Set and put back
// afterwards, the text first, because the other two are positions within it.
void VehicleSettingsDialog::OnVehicleLists(ObdVehicleListsEvent& event) {
  FlagGuard quiet(m_changingBoxes);
  for (const DetailBox& detail : kDetailBoxes) {
    wxComboBox* box = this->*detail.box;
    const YArrayString& list = (event.*detail.list)();
    wxArrayString entries;
    for (uint32_t i = 0; i < list.GetCount(); ++i) entries.Add(wxString::FromUTF8(list.GetAt(i).c_str()));
    entries.Add(OtherEntry());

    // Between Freeze and Thaw the box is not repainted, which hides the steps in which its text is
    // gone and restored.
    box->Freeze();
    const wxString text = box->GetValue();
    const long insertionPoint = box->GetInsertionPoint();
    long from = 0;
    long to = 0;
    box->GetSelection(&from, &to);
    box->Set(entries);
    box->ChangeValue(text);
    box->SetInsertionPoint(insertionPoint);
    // The caret goes to the first position given, so the selected range is
    // given from the caret's end.
    if (from != to) {
      // With positions 1 to 4 selected, a caret at 4 leads to SetSelection(4, 1) and a caret at 1
      // to SetSelection(1, 4).
      if (insertionPoint == to)
        box->SetSelection(to, from);
      else
        box->SetSelection(from, to);
    }
    box->Thaw();
    box->Refresh();
  }
}

void VehicleSettingsDialog::OnObdiiKey(ObdObdiiKeyEvent& event) {
  m_obdiiKey = event.GetObdiiKey();
  // After three requests and two answers the count is 1, and the key just stored may belong to
  // earlier texts. The test keeps an answer that was not counted from taking it below 0.
  if (m_pendingKeyRequests > 0) --m_pendingKeyRequests;
}

void VehicleSettingsDialog::OnOK(wxCommandEvent& event) {
  // The fields are taken over before the checks, so after a refusal they hold the refused texts.
  // Each refusal returns without Skip, which keeps the dialog open for correction.
  CopyBoxesToFields();
  m_diagnosticType = 1;
  m_ownerName = m_ownerNameBox->GetValue();
  m_vin = m_vinBox->GetValue();
  // Blanks typed around a text are no part of it: a name of blanks is none.
  for (wxString* text : {&m_year, &m_make, &m_model, &m_type, &m_ownerName, &m_vin}) text->Trim(true).Trim(false);

  if (m_year.empty() || m_make.empty() || m_model.empty() || m_type.empty()) {
    wxMessageBox(_("Please fill in all the vehicle details. If your vehicle year, make, model, or type is not "
                   "listed, please enter it manually."),
                 _("You have not selected a vehicle!"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  // Comes after the test for empty details, so a missing year gets the message about details and
  // only a malformed one gets this message.
  if (!IsFourDigitYear(m_year)) {
    wxMessageBox(_("Please type the year as four digits, for example 2007."), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, this);
    (this->*kDetailBoxes[0].box)->SetFocus();
    return;
  }
  if (m_ownerName.empty()) {
    wxMessageBox(_("Please fill in the owner name."), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  // A key still being looked up may belong to earlier texts: store none, and
  // the worker looks it up when the vehicle is selected.
  if (m_pendingKeyRequests > 0) m_obdiiKey.clear();
  // Remembered only once all checks have passed; Create offers this name as the owner in the next
  // dialog.
  if (AppSettings* settings = m_shell->GetSettings()) settings->SetLastUsedOwnerName(m_ownerName);
  // Skip hands the click on to wxDialog, whose own handling of OK closes the dialog.
  event.Skip();
}

// The event is not skipped, which keeps wxHyperlinkCtrl from its default action of opening the
// link in a browser.
void VehicleSettingsDialog::OnCantFindVehicle(wxHyperlinkEvent&) {
  const wxString text = _("If you don't see your vehicle listed, then please contact us!") + "\n" + "\n" +
                        _("Please note that we don't support all vehicle manufacturers at this time.") + "\n" +
                        _("Only contact us if we support your vehicle manufacturer, but you can't find the "
                          "vehicle.") +
                        "\n" + "\n" + _("If we don't support your vehicle manufacturer at this time, you can still") +
                        "\n" + _("use the generic diagnostics on the vehicle. Just manually fill in the vehicle "
                                 "details.") +
                        "\n";
  wxMessageBox(text, _("Can't find your vehicle?"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
}
