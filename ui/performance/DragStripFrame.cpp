/*
 * Runs a drag strip tab in which m_run keeps the state of the run and this frame feeds and shows
 * it. Timer ticks and speed samples go into m_run, and its stage, status texts and time slip are
 * then copied to the tree, the labels and the HTML view. Starting and stopping post commands to
 * the shell, and the frame tells whether a run is being logged from the shell's logging mode.
 * Saving, loading, printing and exporting all work on the one time slip held by m_run, rebuilt as
 * HTML in the selected unit system.
 */
#include "ui/performance/DragStripFrame.h"
#include "app/base/CommandIds.h"

#include <algorithm>
#include <ctime>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wrapsizer.h>

#include "app/base/AppIdentity.h"
#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "app/events/VexdralEvents.h"
#include "app/status/DebugLog.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "app/status/StatusReporter.h"
#include "app/config/PidSelection.h"
#include "app/toolwindows/ShellContext.h"
#include "engine/ObdiiScanMode.h"
#include "ui/performance/DragStripRenderPanel.h"
#include "ui/performance/DragStripRunFile.h"
#include "app/base/RecordingName.h"
#include "ui/performance/TimeSlipHtml.h"

namespace {

// This parameter must be in the current selection before a run can start, and it is the only one
// requested for the run.
constexpr const char* kSpeedPid = "SAE.VSS";

void ShowError(wxWindow* parent, const wxString& text) {
  wxMessageBox(text, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

// Rewrites a label only when its text changes: at a sample flood every
// rewrite would cost a relayout.
bool SetLabelIfChanged(wxStaticText* label, const wxString& text) {
  // The result tells the caller whether a relayout is needed, so several labels can share one.
  if (label->GetLabel() == text) return false;
  label->SetLabel(text);
  return true;
}

YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }

}  // namespace

wxIMPLEMENT_CLASS(DragStripFrame, VexdralChildFrame);

// The timer is given its owner without an id of its own, so its entry accepts any timer id.
wxBEGIN_EVENT_TABLE(DragStripFrame, VexdralChildFrame)
  EVT_BUTTON(DragStripFrame::kStartRunId, DragStripFrame::OnStartRun)
  EVT_UPDATE_UI(DragStripFrame::kStartRunId, DragStripFrame::OnUpdateStartRun)
  EVT_BUTTON(DragStripFrame::kStopRunId, DragStripFrame::OnStopRun)
  EVT_UPDATE_UI(DragStripFrame::kStopRunId, DragStripFrame::OnUpdateStopRun)
  EVT_BUTTON(DragStripFrame::kLoadRunId, DragStripFrame::OnLoadRun)
  EVT_BUTTON(DragStripFrame::kSaveRunId, DragStripFrame::OnSaveRun)
  EVT_BUTTON(DragStripFrame::kPrintTimeSlipId, DragStripFrame::OnPrintTimeSlip)
  EVT_BUTTON(DragStripFrame::kExportId, DragStripFrame::OnExport)
  EVT_RADIOBOX(DragStripFrame::kUnitSystemId, DragStripFrame::OnUnitSystem)
  EVT_TIMER(wxID_ANY, DragStripFrame::OnStageTimer)
wxEND_EVENT_TABLE()

DragStripFrame::DragStripFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : DragStripFrame(shell, CreateProgramDragStripTabPort(shell), parent, id, title, position, size, style) {}

// The other constructor delegates here with the program's own port. The port and the debug sink
// are in place before Create, which already resets the run and starts the timer.
DragStripFrame::DragStripFrame(ShellContext& shell, std::unique_ptr<DragStripTabPort> port,
                               wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_port(std::move(port)), m_askPath(AskExportPath) {
  m_run.SetDebugSink([](const std::string& line) { LogDebug("%s", line.c_str()); });
  Create(parent, id, title, position, size, style);
}

// No tick may arrive once the run and the controls it uses are being destroyed.
DragStripFrame::~DragStripFrame() { m_timer.Stop(); }

bool DragStripFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                            const wxPoint& position, const wxSize& size, long style) {
  // The order matters: the window must exist before its child controls, the controls before the
  // slip is shown in them, and the timer comes last because each tick may write to the tree and
  // labels.
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  m_run.Reset(CalendarNow());
  RefreshTimeSlip();
  m_timer.SetOwner(this);
  m_timer.Start(int(kDragStripTickMs), wxTIMER_CONTINUOUS);
  return true;
}

void DragStripFrame::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);

  auto* operations = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Drag Strip Operations"));
  const struct {
    wxWindowID id;
    const char* label;
  } buttons[] = {
      {kStartRunId, wxTRANSLATE("Start Run")},      {kStopRunId, wxTRANSLATE("Stop Run")},
      {kLoadRunId, wxTRANSLATE("Load Run")},        {kSaveRunId, wxTRANSLATE("Save Run")},
      {kPrintTimeSlipId, wxTRANSLATE("Print Time Slip")}, {kExportId, wxTRANSLATE("Export")},
  };
  // The buttons are children of the static box, not of the frame; their command events still
  // travel up to the frame's event table.
  for (const auto& button : buttons)
    operations->Add(new wxButton(operations->GetStaticBox(), button.id, wxGetTranslation(button.label)), 0, wxALL,
                    5);
  sizer->Add(operations, 0, wxEXPAND | wxALL, 5);

  // A tab too narrow for the three groups side by side puts the status on
  // a line of its own rather than cut its figures.
  auto* options = new wxWrapSizer(wxHORIZONTAL);
  // IsMetric relies on this order: index 1 is metric, and index 0, selected at the start, is
  // English.
  const wxString units[] = {_("&English"), _("&Metric")};
  m_units = new wxRadioBox(this, kUnitSystemId, _("Unit System"), wxDefaultPosition, wxDefaultSize, 2, units, 1,
                           wxRA_SPECIFY_ROWS);
  m_units->SetSelection(0);
  options->Add(m_units, 0, wxEXPAND | wxALL, 5);

  auto* staging = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Drag Strip Options"));
  staging->Add(new wxStaticText(staging->GetStaticBox(), wxID_STATIC, _("Staging Time:")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The value is read when a run is started, so changing it during a run affects only the next
  // one.
  m_stagingTime = new wxSpinCtrl(staging->GetStaticBox(), kStagingTimeId, wxString::Format("%d", kDefaultStagingSteps),
                                 wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 0, 60, kDefaultStagingSteps,
                                 "wxSpinCtrl");
  // GTK's spin control cannot draw its entry and two buttons in 50 pixels.
  m_stagingTime->SetMinSize(wxSize(std::max(50, m_stagingTime->GetBestSize().x), -1));
  staging->Add(m_stagingTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  options->Add(staging, 0, wxEXPAND | wxALL, 5);

  auto* status = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Drag Strip Status"));
  // Each row carries the address of the member that receives its value label, so that
  // UpdateRunStatus can rewrite it later. The captions never change and are not kept.
  const struct {
    const char* caption;
    const char* value;
    wxStaticText** label;
  } rows[] = {{wxTRANSLATE("Time:"), "0.000 sec", &m_time},
              {wxTRANSLATE("Speed:"), "0.000 mph", &m_speed},
              {wxTRANSLATE("Distance:"), "0.000 miles", &m_distance}};
  for (const auto& row : rows) {
    status->Add(new wxStaticText(status->GetStaticBox(), wxID_STATIC, wxGetTranslation(row.caption)), 0,
                wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    *row.label = new wxStaticText(status->GetStaticBox(), wxID_STATIC, wxGetTranslation(row.value));
    (*row.label)->SetForegroundColour(wxColour(255, 0, 0));
    status->Add(*row.label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  }
  options->Add(status, 1, wxEXPAND | wxALL, 5);
  sizer->Add(options, 0, wxEXPAND);

  auto* views = new wxBoxSizer(wxHORIZONTAL);
  m_view = new wxHtmlWindow(this, kTimeSlipViewId, wxDefaultPosition, wxSize(200, 150),
                            wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER, "htmlWindow");
  views->Add(m_view, 1, wxEXPAND | wxALL, 5);
  m_tree = new DragStripRenderPanel(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                                    wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  views->Add(m_tree, 1, wxEXPAND | wxALL, 5);
  sizer->Add(views, 1, wxEXPAND);
}

// Wall-clock seconds, used to date a run. Elapsed time is measured with the port's logging clock
// in milliseconds instead.
uint32_t DragStripFrame::CalendarNow() const { return uint32_t(std::time(nullptr)); }

// Before the radio box exists the answer is English units.
bool DragStripFrame::IsMetric() const { return m_units && m_units->GetSelection() == 1; }

// The page is built anew each time from the slip's data, so this must follow every change of the
// slip or of the unit system. The false selects the screen form; printing and export pass true.
void DragStripFrame::RefreshTimeSlip() { m_view->SetPage(BuildTimeSlipHtml(m_run.GetTimeSlip(), false, IsMetric())); }

void DragStripFrame::ShowTree() {
  m_tree->SetStage(m_run.GetStage());
  m_tree->SetRedLight(m_run.GetRedLight());
}

void DragStripFrame::UpdateRunStatus() {
  // The run is handed a translator for its format strings, which keeps the user's language out of
  // its own code.
  const DragStripStatusTexts texts = m_run.StatusTexts(
      m_port->GetLoggingNowMs(), IsMetric(),
      [](const char* format) { return std::string(wxGetTranslation(format).utf8_str().data()); });
  bool changed = SetLabelIfChanged(m_time, wxString::FromUTF8(texts.time));
  // The call stands to the left of || so that it always runs; the other way round, a changed time
  // would keep the speed label from being updated.
  changed = SetLabelIfChanged(m_speed, wxString::FromUTF8(texts.speed)) || changed;
  changed = SetLabelIfChanged(m_distance, wxString::FromUTF8(texts.distance)) || changed;
  // A figure that grows, as from 9.999 to 10.000, needs more room, and one layout serves all three
  // labels.
  if (changed) Layout();
}

void DragStripFrame::StageTick() {
  // A tick that changes nothing returns false, which spares the tree and labels a needless update.
  if (!m_run.Tick(m_shell.GetLoggingMode(), m_port->GetLoggingNowMs())) return;
  ShowTree();
  UpdateRunStatus();
}

void DragStripFrame::OnStageTimer(wxTimerEvent&) { StageTick(); }

void DragStripFrame::OnPidValue(const PidValue& value) {
  const DragStripSampleResult result = m_run.TakeSample(value, m_shell.GetLoggingMode());
  if (!result.accepted) return;
  ShowTree();
  // A start time of 0 means the run has not begun: until then samples can change the tree but not
  // the figures or the slip.
  if (m_run.GetRunStartTime() == 0) return;
  // Logging is stopped before the message box below, which would otherwise hold up the stop until
  // the user closes it.
  if (result.finished) StopRun();
  UpdateRunStatus();
  // The HTML page is costly to rebuild, so it is renewed only for a sample that marked something
  // on the slip.
  if (result.marked) RefreshTimeSlip();
  // The box comes last because it waits for the user, and the labels and slip behind it should
  // already show the final figures.
  if (result.finished) {
    const TimeSlipData& slip = m_run.GetTimeSlip();
    wxMessageBox(wxString::Format(_("Drag strip run finished!\n\nYour time was %.3f sec @ %.3f mph!"),
                                  slip.quarter_mile_time, slip.quarter_mile_speed),
                 _("Done"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
  }
}

void DragStripFrame::OnStartRun(wxCommandEvent&) {
  const PidSelection* selection = m_shell.GetPidSelection();
  // A missing selection is treated like one without the speed parameter: nothing is posted and the
  // previous slip stays.
  if (!selection || selection->FindPidInfoIndex(kSpeedPid) < 0) {
    ShowError(this, _("The vehicle speed parameter is not supported!\nPlease validate the parameters."));
    return;
  }
  YArrayString pids;
  pids.Add(YString(kSpeedPid));
  // The drag strip mode marks this logging as the tab's own: the Stop button, the unit switch and
  // the run's handling of ticks and samples all go by it.
  m_shell.PostCommand(
      ObdCmdStartLoggingEvent(int32_t(kDragStripLoggingMode), int32_t(OBDII_SCAN_MODE_SINGLE_PID), pids));
  // Arming comes before the two refreshes so that the tree and slip show the new run and not the
  // last one.
  m_run.Arm(m_stagingTime->GetValue(), CalendarNow());
  ShowTree();
  RefreshTimeSlip();
}

void DragStripFrame::OnUpdateStartRun(wxUpdateUIEvent& event) {
  // Logging of any kind, not just a drag strip run, keeps a new run from starting.
  event.Enable(m_shell.IsConnected() && !m_shell.IsLoggingActive());
}

// Shared by the Stop button and the end of a run. It only posts the request and leaves m_run as it
// is, so the slip recorded so far remains.
void DragStripFrame::StopRun() { m_shell.PostCommand(ObdCmdStopLoggingEvent()); }

void DragStripFrame::OnStopRun(wxCommandEvent&) { StopRun(); }

void DragStripFrame::OnUpdateStopRun(wxUpdateUIEvent& event) {
  // Logging started in another mode cannot be stopped from this tab.
  event.Enable(m_shell.GetLoggingMode() == kDragStripLoggingMode);
}

void DragStripFrame::OnUnitSystem(wxCommandEvent&) {
  // A run in progress must keep its start time through a change of units; at other times it is
  // cleared before the status is rewritten. The slip's data stay the same and are only shown
  // differently.
  if (m_shell.GetLoggingMode() != kDragStripLoggingMode) m_run.ClearRunStart();
  UpdateRunStatus();
  RefreshTimeSlip();
}

void DragStripFrame::OnSaveRun(wxCommandEvent&) {
  // The proposed name uses the slip's own time rather than the present, so a run loaded from a
  // file or saved later keeps its date.
  FileKindDialog files(this, FileKind::DragStripRun, _("Save Drag Strip Run"), true,
                       ProposedRecordingName(_("Drag Strip Run"), time_t(m_run.GetTimeSlip().time_slip_time)));
  const wxString path = files.CompletePath(m_askPath(files));
  // An empty path means no file was chosen, and the command ends without a message.
  if (path.empty()) return;
  bool saved;
  {
    // The inner block ends the status report before an error box can open and wait for the user.
    StatusReporter status(ToYString(_("Saving Drag Strip Run")));
    saved = SaveDragStripRunFile(path.utf8_str(), m_run.GetTimeSlip());
  }
  if (!saved) ShowError(this, DescribeSaveFailure(_("Failed to save drag strip run information!"), path));
}

void DragStripFrame::OnLoadRun(wxCommandEvent&) {
  FileKindDialog files(this, FileKind::DragStripRun, _("Open Drag Strip Run"), false);
  const wxString path = files.CompletePath(m_askPath(files));
  if (path.empty()) return;
  // The file is read into a local slip, which replaces the run's slip only on Ok; after any
  // failure the slip on screen is still the one in m_run.
  TimeSlipData slip;
  DragStripRunFileResult result;
  {
    StatusReporter status(ToYString(_("Loading Drag Strip Run")));
    result = LoadDragStripRunFile(path.utf8_str(), slip);
  }
  switch (result) {
    case DragStripRunFileResult::Unreadable:
      ShowError(this, _("Failed to load drag strip run information!"));
      return;
    case DragStripRunFileResult::TooLarge:
      ShowError(this, DescribeLoadFailure(_("Failed to load drag strip run information!"), YSTATUS_SIZE_TOO_LARGE));
      return;
    case DragStripRunFileResult::Invalid:
      ShowError(this, _("Invalid drag strip run information file!"));
      return;
    case DragStripRunFileResult::Ok:
      m_run.SetTimeSlip(slip);
      RefreshTimeSlip();
      return;
  }
}

void DragStripFrame::OnPrintTimeSlip(wxCommandEvent&) { m_shell.RunCommand(ID_PRINT); }

wxPrintout* DragStripFrame::CreatePrintout() {
  wxBusyCursor busy;
  VexdralChildFrameHost* host = GetHost();
  // Built even when the host has its own setup, because pageSetup may point to it and it must live
  // until the printout is created.
  const wxPageSetupDialogData fallback = CreateDefaultPageSetupData();
  const wxPageSetupDialogData* pageSetup = host && host->GetPageSetupData() ? host->GetPageSetupData() : &fallback;
  // The slip is printed alone: no report header or footer.
  return CreateReportPrintout(wxString::Format(_("%s Time Slip"), GetProductTitle()),
                              BuildTimeSlipHtml(m_run.GetTimeSlip(), true, IsMetric()), wxEmptyString, wxEmptyString,
                              *pageSetup);
}

wxImage DragStripFrame::RenderTimeSlipImage(int width, int height) {
  // No bitmap can be made without a positive width and height, so the caller gets an empty image.
  if (width <= 0 || height <= 0) return wxImage();
  const wxString html = BuildTimeSlipHtml(m_run.GetTimeSlip(), true, IsMetric());
  const wxHtmlContainerCell* cell = m_view->GetInternalRepresentation();
  // The slip's width as the view laid it out, or 0 when the view holds no page; it serves only to
  // choose the scale.
  const int slipWidth = cell ? cell->GetWidth() : 0;
  wxHtmlDCRenderer renderer;
  // On a page one pixel high the slip's outer table (the page's full height)
  // is only as high as the slip: its height as this renderer lays it out.
  // The view's cell is no measure of it: the slip may overflow the view, and
  // a memory context's fonts differ from the window's.
  const auto layOut = [&](wxDC& dc, double scale) {
    // The renderer needs its context and width before the text, since setting the text lays it
    // out. The height is kept at 1 or more because it is divided by later.
    renderer.SetDC(&dc, scale);
    renderer.SetSize(width, 1);
    renderer.SetHtmlText(html, wxEmptyString, true);
    return std::max(renderer.GetTotalHeight(), 1);
  };
  double scale = 1;
  int slipHeight = 1;
  {
    // One pixel is enough, since this context is only measured with and never drawn on. The slip
    // is laid out at scale 1 to find the scale, then again at that scale, because whole font sizes
    // make the height grow unevenly.
    wxBitmap measure(1, 1);
    wxMemoryDC dc(measure);
    scale = TimeSlipExportScale(width, height, slipWidth, layOut(dc, 1));
    slipHeight = layOut(dc, scale);
  }
  // Fonts come in whole sizes and do not shrink much below their own: a
  // slip still higher than the picture is drawn whole and then scaled down.
  const int drawnHeight = std::max(height, slipHeight);
  wxBitmap bitmap(width, drawnHeight);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Laid out once more because the renderer still refers to the measuring context, which no
    // longer exists. A slip 500 high in a picture of 600 starts at 50; one higher than the picture
    // starts at 0.
    layOut(dc, scale);
    // The whole slip, centred on the picture's height as on its width.
    renderer.Render(0, (drawnHeight - slipHeight) / 2, 0, slipHeight);
    // The bitmap is released from the context before it is converted, as it may not be readable
    // while selected.
    dc.SelectObject(wxNullBitmap);
  }
  wxImage image = bitmap.ConvertToImage();
  if (drawnHeight == height) return image;
  // For a picture of 800 by 600 and a slip 750 high, the width shrinks to 800 * 600 / 750 = 640,
  // which keeps the proportions. The product is taken in 64 bits so that large pictures do not
  // overflow.
  const int shrunkWidth = std::max(1, int(int64_t(width) * height / drawnHeight));
  image.Rescale(shrunkWidth, height, wxIMAGE_QUALITY_HIGH);
  wxImage picture(width, height);
  // A new image is black, so it is filled with white first; in the example above, white strips of
  // 80 pixels remain on either side.
  picture.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
  picture.Paste(image, (width - shrunkWidth) / 2, 0);
  return picture;
}

void DragStripFrame::OnExport(wxCommandEvent&) {
  // The size comes in through the callback, so the slip is laid out for the exported picture
  // rather than enlarged from the screen.
  ExportRenderedImage(this, _("Export Time Slip"),
                      [this](int width, int height) { return RenderTimeSlipImage(width, height); }, m_askPath);
}
