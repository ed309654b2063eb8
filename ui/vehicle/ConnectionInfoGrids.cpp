// The connection tab's two property grids: their rows, their refresh from
// the worker, the settings and the vehicle database, and what an edit
// stores. Enumeration rows are set and read by their labels.
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>

#include "app/config/AppSettings.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "ui/vehicle/ConnectionTabRules.h"

namespace {

// Handed to IsInterfaceTypeSupported as a key and not shown to the user, so it is not marked for
// translation.
const char kT16EngineName[] = "T16";

// The settings grid's editable rows, in the order they are refreshed.
const char* const kEditableSettingsRows[] = {"ObdiiInterfacePort", "InterfaceType", "IsoKwpKeepAliveInterval",
                                             "ObdiiResponseTimeout", "DisableObdiiMode09Support"};
// Two views of one address, in hexadecimal and in decimal. StoreSettings reads the first, so both
// must hold the same number by then.
const char* const kT16Rows[] = {"DestinationAddressHex", "DestinationAddressDecimal"};
const char* const kEditableAuxInputRows[] = {"Port1", "Type1"};

// A row that is missing is skipped.
void EnableRow(wxPropertyGrid* grid, const char* name, bool enable) {
  wxPGProperty* row = grid->GetPropertyByName(name);
  // Leaving early when nothing changes matters because this runs on each timer tick: otherwise
  // ClearSelection would drop the user's selection in the grid every second.
  if (!row || row->IsEnabled() == enable) return;
  // Closes an editor that is open on the row before it is disabled.
  if (!enable) grid->ClearSelection();
  grid->EnableProperty(row, enable);
}

// Setting a value from code raises no change event, so a refresh does not lead back into the
// change handlers and store what it has just read.
void SetRowText(wxPropertyGrid* grid, const char* name, const wxString& text) {
  if (grid->GetPropertyByName(name)) grid->SetPropertyValue(name, text);
}

// The grid's setter takes a signed long, hence the cast; GetRowNumber reads the value back as
// unsigned.
void SetRowNumber(wxPropertyGrid* grid, const char* name, uint32_t value) {
  if (grid->GetPropertyByName(name)) grid->SetPropertyValue(name, static_cast<long>(value));
}

// An enumeration row set by its label; a label it does not offer leaves
// the row without a value.
void SetRowLabel(wxPropertyGrid* grid, const char* name, const wxString& label) {
  wxPGProperty* row = grid->GetPropertyByName(name);
  if (!row) return;
  if (row->GetChoices().Index(label) == wxNOT_FOUND)
    row->SetValueToUnspecified();
  else
    grid->SetPropertyValueString(row, label);
}

wxString GetRowText(const wxPropertyGrid* grid, const char* name) {
  return grid->GetPropertyByName(name) ? grid->GetPropertyValueAsString(name) : wxString();
}

// A missing row reads as 0, which cannot be told from a real 0. StoreSettings therefore checks
// m_hasT16Rows before it stores the address.
uint32_t GetRowNumber(const wxPropertyGrid* grid, const char* name) {
  return grid->GetPropertyByName(name) ? static_cast<uint32_t>(grid->GetPropertyValueAsULong(name)) : 0;
}

}  // namespace

// Appends the rows once. The second argument of each property is its fixed name, by which the rest
// of the code finds the row, while the label beside it is translated. Renaming a row here means
// changing the name tables and handlers too, as lookups of an unknown name are mostly skipped in
// silence.
void ConnectionInfoFrame::CreateSettingsGrid() {
  wxPropertyGrid* grid = m_settingsGrid;
  const PortChoiceFlags portFlags = GetInterfacePortFlags();
  AppSettings* settings = m_shell.GetSettings();
  // One copy of the list serves both the enumeration's labels and the T16 decision below, so the
  // two agree.
  const InterfaceTypeInfoArray types = m_port->GetInterfaceTypes();

  grid->Append(new wxPropertyCategory(_("OBD-II Connection Info"), "ObdiiConnectionInfo"));
  grid->Append(new wxStringProperty(_("Connected"), "Connected", _("No")));
  grid->Append(new wxStringProperty(_("Duration"), "Duration", _("00:00:00")));
  grid->Append(new wxStringProperty(_("Port"), "Port", _("N/A")));
  grid->Append(new wxStringProperty(_("Diagnostic Protocol"), "DiagnosticProtocol", _("N/A")));
  // These rows show state and stay disabled: they are not in kEditableSettingsRows, so a refresh
  // does not enable them.
  for (const char* name : {"Connected", "Duration", "Port", "DiagnosticProtocol"}) grid->EnableProperty(name, false);

  grid->Append(new wxPropertyCategory(_("OBD-II Interface"), "ObdiiInterface"));
  grid->Append(new wxEnumProperty(_("Interface Port"), "ObdiiInterfacePort", GetPortChoiceList(portFlags)));
  grid->Append(new wxEnumProperty(_("Interface Type"), "InterfaceType", GetInterfaceTypeDisplayNames(types)));
  // Has to follow the Append calls, since the selection is made by finding the row and one of its
  // labels.
  SelectInterfacePort(settings ? settings->GetObdiiInterfacePort() : wxString());
  SelectInterfaceType(settings ? settings->GetObdiiInterfaceType() : wxString());

  grid->Append(new wxPropertyCategory(_("OBD-II Settings"), "ObdiiSettings"));
  // 3000 and 200 match the values UpdateSettingsGrid falls back on when there is no vehicle.
  grid->Append(new wxUIntProperty(_("ISO/KWP Keep Alive Interval (milliseconds)"), "IsoKwpKeepAliveInterval", 3000));
  grid->Append(new wxUIntProperty(_("OBD-II Response Timeout (milliseconds)"), "ObdiiResponseTimeout", 200));
  grid->Append(new wxBoolProperty(_("Disable OBD-II Mode $09 Support"), "DisableObdiiMode09Support", false));

  // Decided once, here. Refreshing and storing go by the flag, so a type listed later does not
  // bring the rows into being.
  m_hasT16Rows = IsInterfaceTypeSupported(kT16EngineName, types);
  if (m_hasT16Rows) {
    grid->Append(new wxPropertyCategory(_("T16 Settings"), "T16Settings"));
    grid->Append(new wxUIntProperty(_("Destination Address (hex)"), "DestinationAddressHex", 34));
    grid->Append(new wxUIntProperty(_("Destination Address (decimal)"), "DestinationAddressDecimal", 34));
    // The base and prefix change the display alone: the same 34 reads as 0x22 in this row and as
    // 34 in the next.
    grid->SetPropertyAttribute("DestinationAddressHex", wxPG_UINT_BASE, wxPG_BASE_HEX);
    grid->SetPropertyAttribute("DestinationAddressHex", wxPG_UINT_PREFIX, wxPG_PREFIX_0x);
  }
  // The attribute is applied to the rows that exist at this moment, so the call has to come after
  // the last Append.
  grid->SetPropertyAttribute(grid->GetRoot(), wxPG_BOOL_USE_CHECKBOX, true, wxPG_RECURSE);
  grid->Refresh();
}

void ConnectionInfoFrame::CreateAuxInputGrid() {
  wxPropertyGrid* grid = m_auxInputGrid;
  grid->Append(new wxPropertyCategory(_("Aux. Input 1"), "AuxInput1"));
  grid->Append(new wxStringProperty(_("Connected"), "Connected1", _("No")));
  grid->EnableProperty("Connected1", false);
  grid->Append(new wxEnumProperty(_("Port"), "Port1", GetPortChoiceList(GetAuxInputPortFlags())));
  grid->Append(new wxEnumProperty(_("Type"), "Type1", GetAuxInputTypeChoiceList()));
  // Start values, shown until the first UpdateAuxInputGrid puts the stored ones in their place.
  SelectAuxInputPort("None");
  SelectAuxInputType("None");
  grid->SetPropertyAttribute(grid->GetRoot(), wxPG_BOOL_USE_CHECKBOX, true, wxPG_RECURSE);
  grid->Refresh();
}

// Field 1 is the second pane, so a bar with a single field is left alone instead of being given an
// index out of range.
void ConnectionInfoFrame::SetStatusField(const wxString& text) {
  wxStatusBar* statusBar = m_shell.GetStatusBar();
  if (statusBar && statusBar->GetFieldsCount() > 1) statusBar->SetStatusText(text, 1);
}

// Rewrites the rows from their sources: the vehicle's values from the database, the rest from the
// shell and the settings. An edit that was not stored is lost here. The refreshes on each tick do
// not disturb typing, because the editable rows are disabled while connected.
void ConnectionInfoFrame::UpdateSettingsGrid() {
  wxPropertyGrid* grid = m_settingsGrid;
  // Shown when there is no current vehicle; otherwise handed to the getters below to be filled in.
  uint32_t keepAlive = 3000, timeout = 200;
  bool disableMode09 = false;
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  const int32_t key = CurrentVehicleKey();
  if (manager && key >= 0) {
    TarnvikDatabase& database = manager->GetDatabase();
    database.GetIsoKwpKeepaliveInterval(static_cast<uint32_t>(key), keepAlive);
    database.GetObdiiResponseTimeout(static_cast<uint32_t>(key), timeout);
    database.GetDisableMode09Support(static_cast<uint32_t>(key), disableMode09);
  }

  const bool connected = m_shell.IsConnected();
  if (connected) {
    SetRowText(grid, "Connected", _("Yes"));
    SetRowText(grid, "Duration", FormatConnectedDuration(m_connectedSeconds));
    SetStatusField(_("Connected: ") + wxString::FromUTF8(m_shell.GetDiagnosticSystemName().c_str()));
    SetRowText(grid, "Port", m_shell.GetConnectedPort());
  } else {
    SetRowText(grid, "Connected", _("No"));
    SetRowText(grid, "Duration", _("00:00:00"));
    SetRowText(grid, "Port", _("N/A"));
    SetStatusField(_("Not Connected"));
  }
  // Outside the branch, so the row shows whatever name the shell gives in either state.
  SetRowText(grid, "DiagnosticProtocol", m_shell.GetProtocolName());

  AppSettings* settings = m_shell.GetSettings();
  SelectInterfacePort(settings ? settings->GetObdiiInterfacePort() : wxString());
  SelectInterfaceType(settings ? settings->GetObdiiInterfaceType() : wxString());
  SetRowNumber(grid, "IsoKwpKeepAliveInterval", keepAlive);
  SetRowNumber(grid, "ObdiiResponseTimeout", timeout);
  if (grid->GetPropertyByName("DisableObdiiMode09Support"))
    grid->SetPropertyValue("DisableObdiiMode09Support", disableMode09);
  for (const char* name : kEditableSettingsRows) EnableRow(grid, name, !connected);
  if (m_hasT16Rows) {
    // Without settings the address falls back to 34, the number the rows were created with.
    const uint32_t address = settings ? settings->GetT16DestinationAddress() : 34;
    for (const char* name : kT16Rows) {
      SetRowNumber(grid, name, address);
      EnableRow(grid, name, !connected);
    }
  }
  grid->Refresh();
}

// The first row reports the auxiliary input's own state, but the port and type rows are locked by
// the vehicle connection. So they can be disabled while the first row says No.
void ConnectionInfoFrame::UpdateAuxInputGrid() {
  wxPropertyGrid* grid = m_auxInputGrid;
  SetRowText(grid, "Connected1", m_shell.IsAuxInputConnected() ? _("Yes") : _("No"));
  AppSettings* settings = m_shell.GetSettings();
  SelectAuxInputPort(settings ? settings->GetAuxInput1Port() : wxString());
  SelectAuxInputType(settings ? settings->GetAuxInput1Type() : wxString());
  const bool connected = m_shell.IsConnected();
  for (const char* name : kEditableAuxInputRows) EnableRow(grid, name, !connected);
  grid->Refresh();
}

// Goes from the stored port to its label to the row; GetSelectedInterfacePort goes the other way.
// Both must use the same flags as the choice list, or a label might not be found again.
void ConnectionInfoFrame::SelectInterfacePort(const wxString& port) {
  SetRowLabel(m_settingsGrid, "ObdiiInterfacePort", GetPortLabel(port, GetInterfacePortFlags()));
}

wxString ConnectionInfoFrame::GetSelectedInterfacePort() const {
  return GetPortValue(GetRowText(m_settingsGrid, "ObdiiInterfacePort"), GetInterfacePortFlags());
}

// The port is asked for the types again, while the row's labels date from its creation. A type
// whose label is not among them leaves the row without a value.
void ConnectionInfoFrame::SelectInterfaceType(const wxString& type) {
  SetRowLabel(m_settingsGrid, "InterfaceType", GetInterfaceTypeDisplayName(type, m_port->GetInterfaceTypes()));
}

wxString ConnectionInfoFrame::GetSelectedInterfaceType() const {
  return GetInterfaceTypeFromDisplayName(GetRowText(m_settingsGrid, "InterfaceType"), m_port->GetInterfaceTypes());
}

void ConnectionInfoFrame::SelectAuxInputPort(const wxString& port) {
  SetRowLabel(m_auxInputGrid, "Port1", GetPortLabel(port, GetAuxInputPortFlags()));
}

wxString ConnectionInfoFrame::GetSelectedAuxInputPort() const {
  return GetPortValue(GetRowText(m_auxInputGrid, "Port1"), GetAuxInputPortFlags());
}

void ConnectionInfoFrame::SelectAuxInputType(const wxString& type) {
  SetRowLabel(m_auxInputGrid, "Type1", GetAuxInputTypeLabel(type));
}

wxString ConnectionInfoFrame::GetSelectedAuxInputType() const {
  return GetAuxInputTypeValue(GetRowText(m_auxInputGrid, "Type1"));
}

// Puts the edited number into its permitted range and writes it back to the grid, so that
// StoreSettings, which reads the rows and not the event, stores what the user sees. Rows without a
// branch here are stored as they stand.
void ConnectionInfoFrame::OnSettingsGridChanged(wxPropertyGridEvent& event) {
  wxPropertyGrid* grid = m_settingsGrid;
  const wxString name = event.GetPropertyName();
  if (name == "IsoKwpKeepAliveInterval") {
    SetRowNumber(grid, "IsoKwpKeepAliveInterval", ClampKeepAliveInterval(GetRowNumber(grid, "IsoKwpKeepAliveInterval")));
  } else if (name == "ObdiiResponseTimeout") {
    SetRowNumber(grid, "ObdiiResponseTimeout", ClampResponseTimeout(GetRowNumber(grid, "ObdiiResponseTimeout")));
  } else if (name == kT16Rows[0] || name == kT16Rows[1]) {
    // Either row edits the one address; the other follows.
    const char* edited = name == kT16Rows[0] ? kT16Rows[0] : kT16Rows[1];
    // The rows differ in display and not in value, so one number serves both. If 0x10 is typed in
    // the hexadecimal row and passes the clamp unchanged, both receive 16.
    const uint32_t address = ClampT16DestinationAddress(GetRowNumber(grid, edited));
    for (const char* row : kT16Rows) SetRowNumber(grid, row, address);
  }
  StoreSettings();
}

// Stores the whole grid whichever row was edited. Settings and vehicle are handled apart, so
// either may be missing. With no current vehicle the three timing and mode rows are not kept, and
// the next refresh returns them to 3000, 200 and off.
void ConnectionInfoFrame::StoreSettings() {
  wxPropertyGrid* grid = m_settingsGrid;
  AppSettings* settings = m_shell.GetSettings();
  if (settings) {
    settings->SetObdiiInterfacePort(GetSelectedInterfacePort());
    settings->SetObdiiInterfaceType(GetSelectedInterfaceType());
  }
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  const int32_t key = CurrentVehicleKey();
  if (manager && key >= 0) {
    TarnvikDatabase& database = manager->GetDatabase();
    database.SetIsoKwpKeepaliveInterval(static_cast<uint32_t>(key), GetRowNumber(grid, "IsoKwpKeepAliveInterval"));
    database.SetObdiiResponseTimeout(static_cast<uint32_t>(key), GetRowNumber(grid, "ObdiiResponseTimeout"));
    database.SetDisableMode09Support(static_cast<uint32_t>(key),
                                     grid->GetPropertyValueAsBool("DisableObdiiMode09Support"));
    // Called once, after the three writes, so that it does not run on a half-updated row.
    manager->ApplyVehicleOptions();
  }
  // Without the flag a missing row would read as 0 and overwrite the stored address. Reading one
  // row is enough, as OnSettingsGridChanged keeps the two equal.
  if (settings && m_hasT16Rows) settings->SetT16DestinationAddress(GetRowNumber(grid, kT16Rows[0]));
}

// Port and type are stored together whichever was edited. Without settings nothing is kept, and
// the next refresh replaces the edit.
void ConnectionInfoFrame::OnAuxInputGridChanged(wxPropertyGridEvent&) {
  AppSettings* settings = m_shell.GetSettings();
  if (!settings) return;
  settings->SetAuxInput1Port(GetSelectedAuxInputPort());
  settings->SetAuxInput1Type(GetSelectedAuxInputType());
}
