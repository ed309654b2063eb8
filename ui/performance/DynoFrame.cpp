/*
 * Turns the figures typed in the tab and the samples of a logging session into a dyno chart to
 * view, save, print or export. A measurement starts with a check of the inputs, then logging
 * starts and the buttons are locked; OnPidValue feeds m_measuring until it reports an end, and the
 * finishing methods stop logging and unlock the tab. A loaded file fills the same samples and
 * fields, so Recalculate serves measured and loaded pulls alike. Panel and export draw through
 * DrawChart, which brings the chart up to date from the fields and m_pull each time. Cancel, a
 * lost connection and closing the tab end a measurement too.
 */
#include "ui/performance/DynoFrame.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/base/AppIdentity.h"
#include "app/base/FileFailure.h"
#include "app/base/CommandIds.h"
#include "app/base/FileKinds.h"
#include "app/base/TextFieldFit.h"
#include "app/config/AppSettings.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/DebugLog.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "ui/performance/DynoPullFile.h"
#include "ui/performance/DynoSheetPrintout.h"
#include "ui/performance/ImageExport.h"
#include "app/base/RecordingName.h"

namespace {

constexpr int kScanKindSinglePid = 1;

std::string Utf8(const wxString& text) { return text.utf8_string(); }
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }


}  // namespace

// ---------------------------------------------------------------- panel

wxIMPLEMENT_DYNAMIC_CLASS(DynoFrameGraphPanel, wxPanel);

wxBEGIN_EVENT_TABLE(DynoFrameGraphPanel, wxPanel)
  EVT_SIZE(DynoFrameGraphPanel::OnSize)
  EVT_PAINT(DynoFrameGraphPanel::OnPaint)
  EVT_ERASE_BACKGROUND(DynoFrameGraphPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

DynoFrameGraphPanel::DynoFrameGraphPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, position, size, style) {
  // Tells wxWidgets that OnPaint covers the whole area, so the background is not erased first and
  // the chart does not flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void DynoFrameGraphPanel::OnSize(wxSizeEvent& event) {
  // Skip lets the default size handling go on. The whole panel is then repainted, since the chart
  // scales with its size and a newly uncovered strip would not be enough.
  event.Skip();
  Refresh(false);
}

void DynoFrameGraphPanel::OnPaint(wxPaintEvent&) {
  // The paint DC is made even when there is nothing to draw yet: on Windows it marks the area as
  // painted, and without it paint events would keep coming.
  wxPaintDC dc(this);
  // No tab is set until Create has made the chart, so a paint that comes earlier draws nothing.
  if (!m_tab) return;
  // The same drawing as the export's and the printed sheet's, its header
  // laid out for the panel's size.
  YGPaintWithCairo(dc, [this](cairo_t* context, int width, int height) { m_tab->DrawChart(context, width, height); });
}

// ---------------------------------------------------------------- tab

wxIMPLEMENT_CLASS(DynoFrame, VexdralChildFrame);

DynoFrame::DynoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                     const wxPoint& position, const wxSize& size, long style)
    : DynoFrame(shell, CreateProgramDynoTabPort(shell), parent, id, title, position, size, style) {}

DynoFrame::DynoFrame(ShellContext& shell, std::unique_ptr<DynoTabPort> port, wxAuiMDIParentFrame* parent,
                     wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_port(std::move(port)), m_dynoTime(time(nullptr)), m_cancelPoll(this) {
  // The line goes in as an argument, not as the format, so a percent sign in it is harmless. The
  // log is set before Create so that it is there for the first calculation.
  m_pull.SetDebugLog([](const std::string& line) { LogDebug("%s", line.c_str()); });
  Create(parent, id, title, position, size, style);
}

DynoFrame::~DynoFrame() {
  // StopLogging is used below rather than FinishMeasuring, which would recalculate and might queue
  // a message for a window that is going away.
  m_cancelPoll.Stop();
  // A tab closed while measuring stops the logging it started.
  if (m_measuring.GetState() != DynoMeasurement::State::Idle) StopLogging();
}

bool DynoFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style) {
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  m_smoothingGroup->ShowItems(false);
  FitControlsWidth();
  Layout();
  // DrawChart uses m_chart without testing it, so the chart has to exist before the panel is given
  // its tab on the next line.
  m_chart = std::make_unique<DynoChart>(m_pull, YGImage(LoadLogoImage()));
  m_graphPanel->SetTab(this);
  // Comes after CreateControls because it writes into the fields. Without settings they keep the
  // values they were made with.
  RestoreFigures();
  return true;
}

void DynoFrame::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_graphPanel = new DynoFrameGraphPanel(this, kGraphPanelId, wxDefaultPosition, wxDefaultSize,
                                         wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  top->Add(m_graphPanel, 1, wxEXPAND | wxALL, 5);
  // The controls scroll when the tab is shorter than they are.
  m_controls = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL);
  m_controls->SetScrollRate(0, 10);
  wxWindow* const side = m_controls;
  auto* column = new wxBoxSizer(wxVERTICAL);
  top->Add(m_controls, 0, wxEXPAND | wxALL, 5);

  auto* operations = new wxStaticBoxSizer(wxVERTICAL, side, _("Dyno Operations"));
  // A new button needs a Bind below, and its id in SetMeasuring if it must be locked while a
  // measurement runs.
  const struct {
    wxWindowID id;
    wxString label;
  } buttons[] = {{kBeginId, _("Begin Dyno Pull")}, {kRecalculateId, _("Recalculate Results")},
                 {kLoadId, _("Load Dyno Pull")},   {kSaveId, _("Save Dyno Pull")},
                 {kPrintId, _("Print Dyno Sheet")}, {kExportId, _("Export")}};
  for (const auto& button : buttons)
    operations->Add(new wxButton(operations->GetStaticBox(), button.id, button.label), 0, wxEXPAND | wxALL, 5);
  column->Add(operations, 0, wxEXPAND | wxALL, 5);

  const wxString units[] = {_("&English"), _("&Metric")};
  m_unitSystem = new wxRadioBox(side, kUnitsId, _("Unit System"), wxDefaultPosition, wxDefaultSize, 2, units, 1,
                                wxRA_SPECIFY_ROWS);
  column->Add(m_unitSystem, 0, wxEXPAND | wxALL, 5);

  auto* tire = new wxStaticBoxSizer(wxVERTICAL, side, _("Tire Specifications"));
  wxWindow* tireBox = tire->GetStaticBox();
  auto* tireRow = new wxBoxSizer(wxHORIZONTAL);
  // Each field is wide enough for its longest usual figure (the given pixel
  // widths clip on GTK, whose entries have wider margins); the controls fit
  // again once the fields know their margins.
  const auto field = [this](wxWindow* parent, wxWindowID id, const wxString& value, const wxString& widest,
                            long style = 0) {
    auto* text = new wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style);
    FitTextFieldToWidest(text, widest, [this] {
      FitControlsWidth();
      Layout();
    });
    return text;
  };
  const auto labelled = [&](const wxString& label, wxWindowID id) {
    auto* cell = new wxBoxSizer(wxVERTICAL);
    cell->Add(new wxStaticText(tireBox, wxID_STATIC, label), 0, wxALL, 2);
    wxTextCtrl* text = field(tireBox, id, "0", "000.0");
    cell->Add(text, 0, wxALL, 2);
    tireRow->Add(cell, 0, wxALL, 2);
    return text;
  };
  m_width = labelled(_("Width"), kWidthId);
  m_ratio = labelled(_("Ratio"), kRatioId);
  m_rim = labelled(_("Rim Dia."), kRimId);
  tire->Add(tireRow, 0, wxALL, 0);
  auto* diameterRow = new wxBoxSizer(wxHORIZONTAL);
  diameterRow->Add(new wxStaticText(tireBox, wxID_STATIC, _("Tire Diameter (in.)")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_tireDiameter = field(tireBox, kTireDiameterId, "0", "000.000", wxTE_READONLY);
  diameterRow->Add(m_tireDiameter, 0, wxALL, 5);
  tire->Add(diameterRow, 0, wxALL, 0);
  column->Add(tire, 0, wxEXPAND | wxALL, 5);

  auto* finalDrive = new wxStaticBoxSizer(wxHORIZONTAL, side, _("Final Drive Ratio"));
  // A ratio as typed from a gear set ("3.54167"), or as measured ("3.542").
  m_finalDrive = field(finalDrive->GetStaticBox(), kFinalDriveId, "0", "00.00000");
  finalDrive->Add(m_finalDrive, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  finalDrive->Add(new wxButton(finalDrive->GetStaticBox(), kCalculateId, _("Calculate")), 0, wxALL, 5);
  column->Add(finalDrive, 0, wxEXPAND | wxALL, 5);

  auto* mass = new wxStaticBoxSizer(wxHORIZONTAL, side, _("Vehicle Mass"));
  m_weightLabel = new wxStaticText(mass->GetStaticBox(), wxID_STATIC, _("Weight (lbs.)"));
  mass->Add(m_weightLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_weight = field(mass->GetStaticBox(), kWeightId, "0", "000000");
  mass->Add(m_weight, 1, wxALL, 5);
  column->Add(mass, 0, wxEXPAND | wxALL, 5);

  // The smoothing group is hidden: it stays out of the scrolled controls,
  // whose scrolling would move its hidden widgets (GTK refuses to allocate
  // a hidden widget, and warned of the hidden field's negative height).
  auto* smoothing = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Smoothing"));
  smoothing->Add(new wxStaticText(smoothing->GetStaticBox(), wxID_STATIC, _("Smooth Factor")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_smoothFactor = field(smoothing->GetStaticBox(), kSmoothId, "1", "00.00");
  smoothing->Add(m_smoothFactor, 0, wxALL, 5);
  top->Add(smoothing, 0, wxALL, 5);
  m_smoothingGroup = smoothing;
  // FitControlsWidth asks this sizer for its minimum size, so the sizer has to be set before the
  // call.
  m_controls->SetSizer(column);
  FitControlsWidth();
  SetSizer(top);

  // Bound last, so that no handler runs before the controls it reads have been made.
  Bind(wxEVT_BUTTON, &DynoFrame::OnBeginDynoPull, this, kBeginId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnRecalculate, this, kRecalculateId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnLoadDynoPull, this, kLoadId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnSaveDynoPull, this, kSaveId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnPrintDynoSheet, this, kPrintId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnExport, this, kExportId);
  Bind(wxEVT_RADIOBOX, &DynoFrame::OnUnitSystem, this, kUnitsId);
  for (wxWindowID id : {kWidthId, kRatioId, kRimId}) Bind(wxEVT_TEXT, &DynoFrame::OnTireText, this, id);
  Bind(wxEVT_TEXT, &DynoFrame::OnWeightText, this, kWeightId);
  Bind(wxEVT_TEXT, &DynoFrame::OnFinalDriveText, this, kFinalDriveId);
  Bind(wxEVT_BUTTON, &DynoFrame::OnCalculateFinalDriveRatio, this, kCalculateId);
  Bind(wxEVT_TIMER, &DynoFrame::OnCancelPoll, this, m_cancelPoll.GetId());
}

// ---------------------------------------------------------------- fields

double DynoFrame::GetTireDiameter() const { return DynoFieldNumber(Utf8(m_tireDiameter->GetValue())); }
double DynoFrame::GetFinalDriveRatio() const { return DynoFieldNumber(Utf8(m_finalDrive->GetValue())); }
double DynoFrame::GetSmoothFactor() const { return DynoFieldNumber(Utf8(m_smoothFactor->GetValue())); }
// The order of the radio box's entries matters beyond the screen: the same 0 for English and 1 for
// metric goes into the settings and the saved file.
bool DynoFrame::IsMetric() const { return m_unitSystem->GetSelection() == 1; }

// The calculation takes pounds in either unit system, so m_mass gets the unit along with the text,
// which does not tell it.
double DynoFrame::GetVehicleMassPounds() const { return m_mass.Pounds(Utf8(m_weight->GetValue()), IsMetric()); }

wxString DynoFrame::GetTireSize() const {
  return wxString::Format("%s/%s/%s", m_width->GetValue(), m_ratio->GetValue(), m_rim->GetValue());
}

void DynoFrame::UpdateTireDiameter() {
  if (!m_width || !m_ratio || !m_rim || !m_tireDiameter) return;
  const double diameter = DynoTireDiameter(DynoFieldNumber(Utf8(m_width->GetValue())),
                                           DynoFieldNumber(Utf8(m_ratio->GetValue())),
                                           DynoFieldNumber(Utf8(m_rim->GetValue())));
  // ChangeValue, unlike SetValue, sends no text event. The tab relies on this wherever it fills a
  // field itself: no handler runs, and what should follow is called by hand.
  m_tireDiameter->ChangeValue(FromUtf8(FormatDynoTireDiameter(diameter)));
}

void DynoFrame::OnTireText(wxCommandEvent&) {
  UpdateTireDiameter();
  FiguresChanged();
}

void DynoFrame::OnWeightText(wxCommandEvent&) {
  // Text counts as typed when the user enters it, or when it is restored or loaded. A figure
  // converted by OnUnitSystem sends no event and so does not pass through here.
  m_mass.SetTyped(Utf8(m_weight->GetValue()), IsMetric());
  FiguresChanged();
}

// Stores the figures and repaints, but does not recalculate: the header follows the typing while
// the curves stay as last calculated.
void DynoFrame::FiguresChanged() {
  KeepFigures();
  // The chart's header shows the figures.
  m_graphPanel->Refresh(false);
}

void DynoFrame::FitControlsWidth() {
  // As wide as the controls and a vertical scroll bar: it never needs a
  // horizontal one.
  const int width = m_controls->GetSizer()->CalcMin().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_controls);
  // The height of -1 sets no minimum, so a short tab can make the window lower than its controls,
  // which then scroll.
  m_controls->SetMinSize(wxSize(width, -1));
  m_controls->FitInside();
}

AppSettings* DynoFrame::Settings() { return m_shell.GetSettings(); }

void DynoFrame::RestoreFigures() {
  AppSettings* settings = Settings();
  if (!settings || !m_weight) return;
  const AppSettings::DynoFigures figures = settings->GetDynoFigures();
  // The unit is set first because SetTyped below reads it through IsMetric. SetSelection sends no
  // event, so OnUnitSystem does not convert the stored weight.
  m_unitSystem->SetSelection(int(figures.unitSystem));
  m_width->ChangeValue(figures.tireWidth);
  m_ratio->ChangeValue(figures.tireRatio);
  m_rim->ChangeValue(figures.rimDiameter);
  m_finalDrive->ChangeValue(figures.finalDriveRatio);
  m_weight->ChangeValue(figures.weight);
  m_mass.SetTyped(Utf8(figures.weight), IsMetric());
  SetWeightLabel();
  UpdateTireDiameter();
  Layout();
}

void DynoFrame::KeepFigures() {
  AppSettings* settings = Settings();
  if (!settings || !m_weight) return;
  // The tire diameter is not kept, because RestoreFigures works it out again from width, ratio and
  // rim.
  AppSettings::DynoFigures figures;
  figures.tireWidth = m_width->GetValue();
  figures.tireRatio = m_ratio->GetValue();
  figures.rimDiameter = m_rim->GetValue();
  figures.finalDriveRatio = m_finalDrive->GetValue();
  figures.weight = m_weight->GetValue();
  figures.unitSystem = IsMetric() ? 1 : 0;
  settings->SetDynoFigures(figures);
}

void DynoFrame::SetWeightLabel() { m_weightLabel->SetLabel(IsMetric() ? _("Weight (kg.)") : _("Weight (lbs.)")); }

void DynoFrame::OnUnitSystem(wxCommandEvent&) {
  // The radio box has already changed when this runs, so IsMetric gives the new unit and the field
  // still holds the figure in the old one.
  m_weight->ChangeValue(FromUtf8(m_mass.Switch(Utf8(m_weight->GetValue()), IsMetric())));
  SetWeightLabel();
  // The two weight labels can differ in width, so the controls are fitted again.
  FitControlsWidth();
  Layout();
  KeepFigures();
  // The user changed only the unit, so figures that cannot be used leave an empty chart without an
  // error message.
  Recalculate(false);
}

// ---------------------------------------------------------------- measuring

DynoCheckInputs DynoFrame::CheckInputs() {
  // Everything is read at the moment of the call, which lets FinishPull see figures edited since
  // the pull began.
  DynoCheckInputs in;
  in.tireDiameter = GetTireDiameter();
  in.finalDriveRatio = GetFinalDriveRatio();
  in.vehicleMassPounds = GetVehicleMassPounds();
  in.connected = m_shell.IsConnected();
  in.loggingActive = m_shell.IsLoggingActive();
  in.hasVehicleSpeed = m_port->HasPidInfo("SAE.VSS");
  in.hasEngineSpeed = m_port->HasPidInfo("SAE.RPM");
  return in;
}

void DynoFrame::ShowError(const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
}

bool DynoFrame::Allowed(DynoRefusal refusal) {
  if (refusal == DynoRefusal::None) return true;
  ShowError(wxGetTranslation(DynoRefusalMessage(refusal)));
  return false;
}

void DynoFrame::SetMeasuring(bool measuring) {
  // The ids are looked up among the tab's windows and one that is not found is passed over. The
  // text fields stay editable, so the figures can change during a pull.
  for (wxWindowID id : {kBeginId, kRecalculateId, kLoadId, kSaveId, kPrintId, kExportId, kCalculateId, kUnitsId})
    if (wxWindow* control = FindWindow(id)) control->Enable(!measuring);
}

// The caller puts m_measuring into its state first, because OnPidValue drops values while it is
// idle. This order keeps the first samples of the session.
void DynoFrame::StartLogging(const YArrayString& pids, const wxString& status) {
  m_shell.PostCommand(ObdCmdStartLoggingEvent(int32_t(kDynoLoggingMode), kScanKindSinglePid, pids));
  m_status = m_port->PushStatus(status, true);
  SetMeasuring(true);
  // The status does not report a cancel by itself; OnCancelPoll asks for it at each tick.
  m_cancelPoll.Start(kCancelPollMs);
}

// The controls are left alone so that the destructor can call this too. FinishPull reads the
// samples afterwards, so stopping m_measuring must not discard them. Whoever needs to know which
// measurement was running has to ask before this call.
void DynoFrame::StopLogging() {
  m_cancelPoll.Stop();
  m_measuring.Stop();
  m_shell.PostCommand(ObdCmdStopLoggingEvent());
  m_status.reset();
}

void DynoFrame::OnBeginDynoPull(wxCommandEvent&) {
  // The idle test comes first, so a press during a measurement is dropped without a message;
  // Allowed shows one for any other refusal.
  if (m_measuring.GetState() != DynoMeasurement::State::Idle || !Allowed(CheckBeginDynoPull(CheckInputs()))) return;
  wxMessageBox(_("Please make sure your vehicle is stopped, and put it into the gear that you will dyno in.\n"
                 "When you're ready, click OK and accelerate as fast as possible.\n"
                 "This software will then calculate your dyno results up until you start to slow down."),
               _("Information"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
  YArrayString pids;
  // Only vehicle speed is logged. The engine speeds on the chart rest on it together with the
  // final drive ratio and tire diameter that Recalculate passes on.
  pids.Add("SAE.VSS");
  // Started after the message box has closed, so values that arrive while the driver reads it are
  // not taken into the pull.
  m_measuring.StartPull();
  // The new pull belongs to no file yet: the chart leaves out the path row, and the next save
  // proposes a name from the pull's time.
  m_fileName.clear();
  StartLogging(pids, _("Dyno Pull In Progress..."));
}

void DynoFrame::OnCalculateFinalDriveRatio(wxCommandEvent&) {
  if (m_measuring.GetState() != DynoMeasurement::State::Idle ||
      !Allowed(CheckFinalDriveCalculation(CheckInputs())))
    return;
  wxMessageBox(_("Please put your vehicle into the same gear that you will dyno in, and slowly accelerate up to "
                 "about 30 to 40 MPH.\nOnce you reach speed, click OK and try to maintain a constant speed while "
                 "this software attempts to calculate your final drive ratio."),
               _("Information"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
  YArrayString pids;
  pids.Add("SAE.RPM");
  pids.Add("SAE.VSS");
  // The tire diameter is read once, at the start; editing the tire fields later does not change
  // the value handed over here.
  m_measuring.StartFinalDrive(GetTireDiameter());
  StartLogging(pids, _("Calculating Final Drive Ratio..."));
}

void DynoFrame::OnPidValue(const PidValue& value) {
  if (m_measuring.GetState() == DynoMeasurement::State::Idle) return;
  switch (m_measuring.OnPidValue(value, m_shell.GetLoggingMode())) {
    case DynoMeasurement::Outcome::PullOver:
      FinishPull();
      break;
    case DynoMeasurement::Outcome::RatioReady:
      // The first steady reading is the result: later pairs (the car
      // slowing, idling) would overwrite it with a wrong ratio.
      m_finalDrive->ChangeValue(FromUtf8(FormatDynoTireDiameter(m_measuring.GetRatio())));
      // Setting the field sent no event, so the new ratio is stored and the header repainted from
      // here.
      FiguresChanged();
      FinishFinalDrive();
      break;
    default:
      break;
  }
}

void DynoFrame::OnCancelPoll(wxTimerEvent&) {
  // m_status is empty once logging has stopped, so a tick still waiting in the event queue does
  // nothing.
  if (m_status && m_status->IsCancelled()) FinishMeasuring();
}

void DynoFrame::OnDisconnected() {
  // The connection closed or lost has stopped the session: the measurement
  // and its status end as at Cancel. (A session's stop is no sign: that of
  // the session before may arrive after this one has begun.)
  if (m_measuring.GetState() != DynoMeasurement::State::Idle) FinishMeasuring();
}

// A cancelled pull is finished like a complete one: the samples taken so far are calculated and
// shown. A cancelled ratio measurement leaves the field as it was. Call this only while a
// measurement runs, since any state other than Pull is taken as the ratio's.
void DynoFrame::FinishMeasuring() {
  if (m_measuring.GetState() == DynoMeasurement::State::Pull)
    FinishPull();
  else
    FinishFinalDrive();
}

void DynoFrame::FinishPull() {
  // The pull is dated by its end. Chart and saved file both use this time.
  m_dynoTime = time(nullptr);
  StopLogging();
  SetMeasuring(false);
  // Called without its own message, because the code below picks the one that fits an empty
  // result.
  Recalculate(false);
  if (!m_pull.GetDataPoints().empty()) return;
  // Why the pull shows nothing: figures changed meanwhile, or a run without
  // a rising speed. Told once the value that ended the pull is handled.
  const DynoRefusal refusal = CheckDynoFigures(CheckInputs());
  // The figures are looked at first: if they were refused, Recalculate passed no samples on, and
  // the number of samples would explain nothing.
  const char* message = refusal != DynoRefusal::None ? DynoRefusalMessage(refusal)
                                                      : DynoEmptyPullMessage(m_measuring.GetSamples().GetCount());
  // The lambda holds only the pointer, so the message has to be text that outlives this call.
  CallAfter([this, message] { ShowError(wxGetTranslation(message)); });
}

// A new ratio does not redraw the curves; it takes effect with the next recalculation.
void DynoFrame::FinishFinalDrive() {
  StopLogging();
  SetMeasuring(false);
}

void DynoFrame::Recalculate(bool tell) {
  // Connection, logging and PID fields keep their defaults here, since a loaded pull can be
  // recalculated with no vehicle attached.
  DynoCheckInputs figures;
  figures.tireDiameter = GetTireDiameter();
  figures.finalDriveRatio = GetFinalDriveRatio();
  figures.vehicleMassPounds = GetVehicleMassPounds();
  const DynoRefusal refusal = CheckDynoFigures(figures);
  // Figures the pull cannot use leave no result rather than the last one.
  const ObdPidValueArray none;
  m_pull.CalculateResults(refusal == DynoRefusal::None ? m_measuring.GetSamples() : none,
                          figures.finalDriveRatio, figures.tireDiameter, figures.vehicleMassPounds,
                          GetSmoothFactor());
  m_graphPanel->Refresh();
  // The message comes last because its box blocks until it is closed; by then the new result is in
  // place. The answer of Allowed is not needed.
  if (tell) Allowed(refusal);
}

// ---------------------------------------------------------------- files

void DynoFrame::OnSaveDynoPull(wxCommandEvent&) {
  // The pull's own file's name, as the log's export proposes the log's.
  const wxString proposed =
      m_fileName.empty() ? ProposedRecordingName(_("Dyno Pull"), m_dynoTime) : wxFileName(m_fileName).GetName();
  FileKindDialog dialog(this, FileKind::DynoPull, _("Save Dyno Pull"), true, proposed);
  const wxString path = dialog.CompletePath(m_port->AskPath(dialog));
  // An empty path means no file was chosen, and the tab stays as it is.
  if (path.empty()) return;
  std::unique_ptr<DynoStatus> status = m_port->PushStatus(_("Saving Dyno Pull"), false);
  DynoPullFileData data;
  data.samples = m_measuring.GetSamples();
  data.specs.dynoTime = uint32_t(m_dynoTime);
  data.specs.unitSystem = IsMetric() ? 1 : 0;
  data.specs.tireWidth = Utf8(m_width->GetValue());
  data.specs.tireRatio = Utf8(m_ratio->GetValue());
  data.specs.rimDiameter = Utf8(m_rim->GetValue());
  data.specs.tireDiameter = Utf8(m_tireDiameter->GetValue());
  data.specs.finalDriveRatio = Utf8(m_finalDrive->GetValue());
  // The file holds the mass in pounds whichever unit is shown: 1500 kg is written as about 3307.
  // In English units the text goes out just as typed, with no conversion to alter it.
  data.specs.vehicleMassPounds =
      IsMetric() ? FormatDynoWhole(GetVehicleMassPounds()) : Utf8(m_weight->GetValue());
  const bool saved = SaveDynoPullFile(Utf8(path), data, Utf8(GetDynoPullFileType()).c_str());
  // The save has ended before it says how.
  status.reset();
  if (!saved) {
    ShowError(DescribeSaveFailure(_("Failed to save dyno pull information!"), path));
    return;
  }
  // Set only after a successful save, so a failed one leaves the former path in the header and the
  // name proposed next time. The repaint shows the new path.
  m_fileName = path;
  m_graphPanel->Refresh();
}

void DynoFrame::OnLoadDynoPull(wxCommandEvent&) {
  FileKindDialog dialog(this, FileKind::DynoPull, _("Open Dyno Pull"), false);
  const wxString path = dialog.CompletePath(m_port->AskPath(dialog));
  if (path.empty()) return;
  std::unique_ptr<DynoStatus> status = m_port->PushStatus(_("Loading Dyno Pull"), false);
  DynoPullFileData data;
  const DynoPullLoadResult loaded = LoadDynoPullFile(Utf8(path), Utf8(GetDynoPullFileType()).c_str(), data);
  status.reset();
  // Each failure returns before a sample or field is touched, so the pull on screen survives a
  // file that cannot be used.
  switch (loaded) {
    case DynoPullLoadResult::Unreadable:
      ShowError(_("Failed to load dyno pull information!"));
      return;
    case DynoPullLoadResult::TooLarge:
      ShowError(DescribeLoadFailure(_("Failed to load dyno pull information!"), YSTATUS_SIZE_TOO_LARGE));
      return;
    case DynoPullLoadResult::WrongRoot:
      ShowError(_("Invalid dyno pull information file!"));
      return;
    case DynoPullLoadResult::Loaded:
      break;
  }
  m_measuring.SetSamples(data.samples);
  const DynoPullSpecs& specs = data.specs;
  m_dynoTime = time_t(specs.dynoTime);
  // Set before the weight is handled, because IsMetric decides below whether the file's pounds are
  // converted.
  m_unitSystem->SetSelection(int(specs.unitSystem));
  m_width->ChangeValue(FromUtf8(specs.tireWidth));
  m_ratio->ChangeValue(FromUtf8(specs.tireRatio));
  m_rim->ChangeValue(FromUtf8(specs.rimDiameter));
  m_tireDiameter->ChangeValue(FromUtf8(specs.tireDiameter));
  m_finalDrive->ChangeValue(FromUtf8(specs.finalDriveRatio));
  // The reverse of the save: 3307 pounds shows as about 1500 kg in metric. Without specs in the
  // file the text is taken over unconverted.
  const std::string weight = IsMetric() && data.hasSpecs
                                 ? FormatDynoWhole(DynoFieldNumber(specs.vehicleMassPounds) * kKilogramsPerPound)
                                 : specs.vehicleMassPounds;
  m_weight->ChangeValue(FromUtf8(weight));
  m_mass.SetTyped(weight, IsMetric());
  SetWeightLabel();
  UpdateTireDiameter();
  // None of the fields filled above has sent an event, so the figures are stored here in one go.
  KeepFigures();
  m_fileName = path;
  FitControlsWidth();
  Layout();
  // Has to follow the fields and the samples, since it reads both. It speaks up, so that a file
  // with unusable figures does not just leave an empty chart.
  Recalculate(true);
}

// ---------------------------------------------------------------- output

DynoChartTexts DynoFrame::ChartTexts() const {
  DynoChartTexts texts;
  const bool metric = IsMetric();
  texts.rpmTitle = Utf8(_("Engine Speed (RPM x 1000)"));
  texts.powerTitle = Utf8(_("Power"));
  texts.torqueTitle = Utf8(_("Torque"));
  texts.powerLabel = Utf8(metric ? _("Power (Kw)") : _("Power (HP)"));
  texts.torqueLabel = Utf8(metric ? _("Torque (Nm)") : _("Torque (lb-ft)"));
  texts.maxPower = Utf8(wxString::Format(_("Max Power: %.2f @ %.0f RPM"), m_pull.GetMaxPower(), m_pull.GetMaxPowerRpm()));
  texts.maxTorque =
      Utf8(wxString::Format(_("Max Torque: %.2f @ %.0f RPM"), m_pull.GetMaxTorque(), m_pull.GetMaxTorqueRpm()));
  // Shown in the computer's local time zone, always month first with a 12-hour clock.
  texts.date = Utf8(wxDateTime(m_dynoTime).Format("%m/%d/%Y %I:%M %p"));
  texts.mass = Utf8(wxString::Format(metric ? _("Vehicle Mass: %s kg") : _("Vehicle Mass: %s lbs"), m_weight->GetValue()));
  // %g keeps six significant digits and drops trailing zeros: "3.50000" becomes 3.5:1 and
  // "3.54167" stays whole.
  texts.finalDriveRatio = Utf8(wxString::Format(_("Final Drive Ratio: %g:1"), GetFinalDriveRatio()));
  texts.tireSize = Utf8(wxString::Format(_("Tire Size: %s"), GetTireSize()));
  texts.title = Utf8(wxString::Format(_("%s Dyno"), GetProductName()));
  texts.filePath = Utf8(m_fileName);
  return texts;
}

void DynoFrame::DrawChart(cairo_t* context, int width, int height) {
  // The unit goes to the pull first, because ChartTexts and Update both read its maxima; the other
  // way round, the labels could name one unit and the numbers follow the other.
  m_pull.SetMetric(IsMetric());
  m_chart->Update(ChartTexts());
  // With a null context the chart is brought up to date without being drawn.
  if (context) m_chart->Draw(context, width, height);
}

void DynoFrame::OnPrintDynoSheet(wxCommandEvent&) { m_shell.RunCommand(ID_PRINT); }

void DynoFrame::OnExport(wxCommandEvent&) {
  ExportImage(this, _("Export Dyno Graph"),
              [this](cairo_t* context, int width, int height) { DrawChart(context, width, height); });
}

wxPrintout* DynoFrame::CreatePrintout() {
  // The printout is given this tab to work with, so the tab has to stay open for as long as the
  // printout is in use.
  return new DynoSheetPrintout(wxString::Format(_("%s Dyno Sheet"), GetProductName()), this);
}
