/*
 * Shows the position in the open log and lets the user move it, with a frame slider, a tool bar
 * and a strip of bookmark markers above the slider. The log document holds the current frame:
 * slider moves and marker clicks write it there and then ask the shell to refresh its windows,
 * while UpdateFrameControls copies the document's state back into the controls. Update-UI events
 * set the panel's colour from the logging mode and enable the slider. The strip keeps no bookmarks
 * of its own but reads them from the document each time it paints or tests a mouse position.
 */
#include "ui/logging/LogFileControlPanel.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/tooltip.h>

#include "app/logging/AddBookmarkDialog.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/LoggingCommandRules.h"
#include "app/shell/MainCommandTable.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/logging/PlaybackPanelRules.h"

namespace {

// Setting a label repaints the text, so an unchanged one is left alone to avoid needless drawing.
void SetLabelIfChanged(wxStaticText* text, const wxString& label) {
  if (text->GetLabel() != label) text->SetLabel(label);
}

}  // namespace

// The handlers are matched by window id: the colour update in OnUpdateUI reaches only a panel
// created with ID_DATA_CONTROL_PANEL.
wxBEGIN_EVENT_TABLE(LogFileControlPanel, wxPanel)
  EVT_SIZE(LogFileControlPanel::OnSize)
  EVT_UPDATE_UI(ID_DATA_CONTROL_PANEL, LogFileControlPanel::OnUpdateUI)
  EVT_SLIDER(ID_FRAME_SLIDER, LogFileControlPanel::OnSliderChanged)
  EVT_UPDATE_UI(ID_FRAME_SLIDER, LogFileControlPanel::OnUpdateSliderUI)
  EVT_TOOL_ENTER(LogFileControlPanel::kToolBarId, LogFileControlPanel::OnToolEnter)
wxEND_EVENT_TABLE()

LogFileControlPanel::LogFileControlPanel(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style)
    : LogFileControlPanel(shell, CreateProgramLoggingWindowPort(shell), parent, id, position, size, style) {}

// Takes ownership of the port; the other constructor delegates here with the program's own.
LogFileControlPanel::LogFileControlPanel(ShellContext& shell, std::unique_ptr<LoggingWindowPort> port,
                                         wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, position, size, style, "panel"), m_port(std::move(port)), m_shell(shell) {
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  // Remembered before any logging mode has coloured the panel, since OnUpdateUI goes back to this
  // colour.
  m_defaultColour = GetBackgroundColour();
}

LogFileControlPanel::~LogFileControlPanel() = default;

// Builds two rows: the slider between the first and last frame numbers with the bookmark strip
// above it, then the current frame, the tools and the time. The numbers are placeholders until
// UpdateFrameControls runs. The windows belong to the panel, so the members are plain pointers.
void LogFileControlPanel::CreateControls() {
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(panelSizer);

  auto* sliderRow = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(sliderRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  sliderRow->Add(new wxStaticText(this, wxID_STATIC, "0", wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* sliderColumn = new wxBoxSizer(wxVERTICAL);
  sliderRow->Add(sliderColumn, 1, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
  // Marker positions depend on the strip's width, so a resize has to repaint all of it and not
  // just the uncovered part.
  m_bookmarks = new LogFileBookmarkWindow(this, kBookmarkStripId, wxDefaultPosition, wxSize(-1, 8),
                                          wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
  sliderColumn->Add(m_bookmarks, 0, wxEXPAND | wxLEFT | wxRIGHT, 14);
  m_slider = new wxSlider(this, ID_FRAME_SLIDER, 0, 0, 0, wxDefaultPosition, wxDefaultSize,
                          wxSL_HORIZONTAL | wxCLIP_SIBLINGS, wxDefaultValidator, "slider");
  sliderColumn->Add(m_slider, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  m_lastFrameText = new wxStaticText(this, kLastFrameTextId, "0", wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS);
  sliderRow->Add(m_lastFrameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* toolRow = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(toolRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  toolRow->Add(new wxStaticText(this, wxID_STATIC, _("Frame:"), wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_currentFrameText =
      new wxStaticText(this, kCurrentFrameTextId, "0", wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS);
  toolRow->Add(m_currentFrameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* toolColumn = new wxBoxSizer(wxVERTICAL);
  toolRow->Add(toolColumn, 1, wxALIGN_CENTER_VERTICAL, 5);
  m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxBORDER_NONE | wxCLIP_SIBLINGS, "toolbar");
  // The bitmap size has to be set before Realize, which lays out the tools added so far.
  m_toolBar->SetToolBitmapSize(wxSize(16, 16));
  AddCommandTools(m_toolBar, CommandPlace::DataControlPanel);
  m_toolBar->Realize();
  toolColumn->Add(m_toolBar, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  toolRow->Add(new wxStaticText(this, wxID_STATIC, _("Time:"), wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_timeText = new wxStaticText(this, kTimeTextId, "HH:MM:SS.MMM", wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS);
  toolRow->Add(m_timeText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Copies the document's frame count, current frame and elapsed time into the controls. Without a
// log they keep what they last showed.
void LogFileControlPanel::UpdateFrameControls() {
  LogFileDocument* log = m_shell.GetLogFileDocument();
  if (!log) return;
  const uint32_t count = log->GetFrameCount();
  const uint32_t current = log->GetCurrentFrame();
  const FrameSliderLayout layout = GetFrameSliderLayout(count);
  // The range goes before the value, because a slider holds its value within the range it has at
  // that moment. It is set only when it differs.
  if (m_slider->GetMin() != 0 || m_slider->GetMax() != layout.maximum) m_slider->SetRange(0, layout.maximum);
  // Frames count from 0: 100 frames show 99 as the last, and an empty log shows 0 instead of
  // wrapping below zero.
  SetLabelIfChanged(m_lastFrameText, wxString::Format("%u", count > 0 ? count - 1 : 0));
  // The slider takes an int, so a frame number beyond INT32_MAX is capped before the cast.
  m_slider->SetValue(static_cast<int>(std::min<uint32_t>(current, INT32_MAX)));
  m_slider->SetLineSize(1);
  m_slider->SetPageSize(layout.pageSize);
  SetLabelIfChanged(m_currentFrameText, wxString::Format("%u", current));
  SetLabelIfChanged(m_timeText, log->FormatFrameElapsedTime(current));
  // A marker's place depends on the frame count, which may have changed since the strip was last
  // painted.
  m_bookmarks->Refresh(true);
  // The new texts may be wider or narrower than the old ones, so the rows are laid out again.
  Layout();
}

void LogFileControlPanel::OnSize(wxSizeEvent& event) {
  // A size event can arrive before CreateControls has made the tool bar.
  if (m_toolBar) m_toolBar->Refresh(false);
  // Skipping lets the panel's default handling run, which lays out the sizer.
  event.Skip();
}

void LogFileControlPanel::OnUpdateUI(wxUpdateUIEvent& event) {
  const uint32_t mode = m_shell.GetLoggingMode();
  // Modes 2 and 1 are monitoring and recording.
  const wxColour target = GetPanelColour(mode == 2, mode == 1, m_defaultColour);
  // Update-UI events come again and again while the program is idle; comparing first limits the
  // repaint to a real change of colour.
  if (GetBackgroundColour() != target) {
    SetBackgroundColour(target);
    Refresh(true);
    UpdateFrameControls();
  }
  event.Skip();
}

void LogFileControlPanel::OnSliderChanged(wxCommandEvent&) {
  LogFileDocument* log = m_shell.GetLogFileDocument();
  const int value = m_slider->GetValue();
  // Playback and logging move the current frame themselves, so both states go into the decision,
  // together with the frame the document already has.
  if (!log || !ShouldApplySliderValue(value, log->GetCurrentFrame(), m_port->IsPlaybackAdvancing(),
                                      m_shell.IsLoggingActive()))
    return;
  log->SetCurrentFrame(static_cast<uint32_t>(value));
  // Comes after the document has its new frame, so that windows redrawn by it can read that frame.
  m_shell.RefreshAllChildFrames(false);
}

void LogFileControlPanel::OnUpdateSliderUI(wxUpdateUIEvent& event) {
  LogFileDocument* log = m_shell.GetLogFileDocument();
  const bool movable = log && IsFrameSliderMovable(log->GetFrameCount());
  // The slider can be used only with a log whose frame count allows movement, and while neither
  // playback nor logging is running.
  event.Enable(movable && !m_port->IsPlaybackAdvancing() && !m_shell.IsLoggingActive());
}

void LogFileControlPanel::OnToolEnter(wxCommandEvent& event) {
  // The help text goes to the status bar of the parent frame; under any other kind of parent
  // nothing is shown.
  auto* frame = dynamic_cast<wxFrame*>(GetParent());
  if (!frame) return;
  // A selection of -1 means the mouse has left the tools; passing false restores the status text
  // from before the help was shown.
  if (event.GetSelection() == -1)
    frame->DoGiveHelp(wxEmptyString, false);
  else
    frame->DoGiveHelp(m_toolBar->GetToolLongHelp(event.GetSelection()), true);
}

wxBEGIN_EVENT_TABLE(LogFileBookmarkWindow, wxWindow)
  EVT_SIZE(LogFileBookmarkWindow::OnSize)
  EVT_PAINT(LogFileBookmarkWindow::OnPaint)
  EVT_ERASE_BACKGROUND(LogFileBookmarkWindow::OnEraseBackground)
  EVT_LEFT_DOWN(LogFileBookmarkWindow::OnLeftDown)
  EVT_RIGHT_DOWN(LogFileBookmarkWindow::OnRightDown)
  EVT_MOTION(LogFileBookmarkWindow::OnMotion)
wxEND_EVENT_TABLE()

LogFileBookmarkWindow::LogFileBookmarkWindow(LogFileControlPanel* panel, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style)
    : wxWindow(panel, id, position, size, style, "panel"), m_panel(panel) {
  // wxAutoBufferedPaintDC requires this style. The system then doesn't erase the background, so
  // OnPaint has to cover the whole area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// Returns a fresh copy in the document's order. The indexes used by HitTest, GetBookmarkRect and
// the mouse handlers are positions in this list; without a log it is empty.
std::vector<uint32_t> LogFileBookmarkWindow::Bookmarks() const {
  std::vector<uint32_t> frames;
  if (LogFileDocument* log = m_panel->GetShell().GetLogFileDocument()) {
    const YArrayUint32& list = log->GetBookmarkedFrames();
    for (uint32_t i = 0; i < list.GetCount(); ++i) frames.push_back(*list.GetAt(i));
  }
  return frames;
}

uint32_t LogFileBookmarkWindow::FrameCount() const {
  LogFileDocument* log = m_panel->GetShell().GetLogFileDocument();
  return log ? log->GetFrameCount() : 0;
}

wxRect LogFileBookmarkWindow::GetBookmarkRect(int index) const {
  const std::vector<uint32_t> frames = Bookmarks();
  // An index outside the list gives an empty rectangle.
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return wxRect();
  return GetBookmarkMarkerRect(frames[index], FrameCount(), GetClientSize(), GetClientAreaOrigin().y);
}

int LogFileBookmarkWindow::HitTest(const wxPoint& point) const {
  // Uses the same frame count, client size and origin as OnPaint, so a click is tested against the
  // markers as drawn. The callers take a negative result as no marker.
  return HitTestBookmarks(Bookmarks(), FrameCount(), GetClientSize(), GetClientAreaOrigin().y, point);
}

void LogFileBookmarkWindow::OnSize(wxSizeEvent& event) {
  Refresh(false);
  event.Skip();
}

void LogFileBookmarkWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // Fills the strip in white with a black edge, which also wipes the markers of the previous
  // painting.
  dc.DrawRectangle(GetClientAreaOrigin(), client);
  const std::vector<uint32_t> frames = Bookmarks();
  const uint32_t count = FrameCount();
  // The lowest index last, on top: the marker the hit test finds.
  dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
  dc.SetBrush(*wxRED_BRUSH);
  // The test comes before the decrement, so three bookmarks are drawn as 2, 1, 0, and an empty
  // list ends at once without the unsigned index wrapping.
  for (size_t i = frames.size(); i-- > 0;)
    dc.DrawRectangle(GetBookmarkMarkerRect(frames[i], count, client, GetClientAreaOrigin().y));
}

void LogFileBookmarkWindow::OnLeftDown(wxMouseEvent& event) {
  const int index = HitTest(event.GetPosition());
  ShellContext& shell = m_panel->GetShell();
  LogFileDocument* log = shell.GetLogFileDocument();
  // While logging is active a click doesn't move the current frame.
  if (index < 0 || !log || shell.IsLoggingActive()) return;
  log->SetCurrentFrame(Bookmarks()[index]);
  shell.RefreshAllChildFrames(false);
}

void LogFileBookmarkWindow::OnRightDown(wxMouseEvent& event) {
  const int index = HitTest(event.GetPosition());
  ShellContext& shell = m_panel->GetShell();
  LogFileDocument* log = shell.GetLogFileDocument();
  if (index < 0 || !log) return;
  // The frame number is fixed before the dialog opens, so the note goes to that frame even if the
  // bookmark list changes meanwhile.
  const uint32_t frame = Bookmarks()[index];
  AddBookmarkDialog dialog(shell.GetMainWindow(), LogFileControlPanel::kEditBookmarkDialogId, _("Add Bookmark"),
                           wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  dialog.SetLog(log);
  dialog.SetEditMode(true);
  // The dialog takes a signed number, so larger frame numbers are capped for display; the note is
  // still stored under the full number.
  dialog.SetFrameNumber(static_cast<int32_t>(std::min<uint32_t>(frame, INT32_MAX)));
  dialog.SetNote(log->GetBookmarkNote(frame));
  // Cancelling leaves the note as it was and the log unmarked.
  if (dialog.ShowModal() != wxID_OK) return;
  log->SetBookmarkNote(frame, dialog.GetNote());
  // The note is part of the log, so the log is marked as modified once the new text is stored.
  m_panel->GetPort().SetLogModified();
  Refresh(true);
}

void LogFileBookmarkWindow::OnMotion(wxMouseEvent& event) {
  const int index = HitTest(event.GetPosition());
  LogFileDocument* log = m_panel->GetShell().GetLogFileDocument();
  if (index >= 0 && log) {
    const uint32_t frame = Bookmarks()[index];
    // A marker for frame 120 shows "Frame 120" with its note on the line below.
    SetToolTip(wxString::Format(_("Frame %u\n%s"), frame, log->GetBookmarkNote(frame)));
    // The delay is a static setting of wxToolTip, so it applies to the tips of other windows too.
    wxToolTip::SetDelay(0);
  } else {
    // Away from the markers the last tip has to go, or it would keep describing a bookmark that
    // the mouse has left.
    UnsetToolTip();
  }
  Refresh(false);
  event.Skip();
}
