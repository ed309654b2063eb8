#include "ui/dashboards/DashboardItem.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "app/toolwindows/ShellContext.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

const int kMaxDrawPasses = 3;
const int kNoteMargin = 2;

// The words of text in lines no wider than width, as the dc measures them;
// a word wider than width alone keeps a line of its own.
wxArrayString WrapWords(wxDC& dc, const wxString& text, int width) {
  wxArrayString lines;
  wxString line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(longer).GetWidth() > width) {
      lines.Add(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.Add(line);
  return lines;
}

}  // namespace

void DashboardItem::SetArea(const wxRect& area) {
  m_area.x = area.x;
  m_area.y = area.y;
  if (area.width != m_area.width || area.height != m_area.height) {
    m_area.width = area.width;
    m_area.height = area.height;
    SetStaticPartDirty(true);
  }
}

void DashboardItem::FollowArea(DashboardRect& recordArea, const wxRect& area) {
  recordArea.x = area.x;
  recordArea.y = area.y;
  if (area.width != recordArea.width || area.height != recordArea.height) {
    recordArea.width = area.width;
    recordArea.height = area.height;
    SetStaticPartDirty(true);
  }
}

void DashboardItem::Draw(wxDC& dc, bool printing, bool transparentBackground, bool blackText) {
  m_printing = printing;
  m_transparentBackground = transparentBackground;
  m_blackText = blackText;
  // A page gets both layers drawn onto it: a kept layer has the screen's
  // pixels, which a page's finer device would blow up. The kept layer stays
  // the screen's, as current as it was, unless the item changed its static
  // part while it drew.
  const bool screenLayerDirty = m_staticDirty;
  if (printing) {
    SetStaticPartDirty(true);
  } else {
    m_note = LayOutUnscannedNote(dc);
    // Items lay themselves out above the note: a note that comes, goes or
    // changes its lines redraws the static layer.
    if (m_note.height != m_drawnNoteHeight) SetStaticPartDirty(true);
    m_drawnNoteHeight = m_note.height;
  }
  bool markedItself = false;
  int passes = 0;
  do {
    if (printing) {
      SetStaticPartDirty(false);
      DrawStatic(dc);
    } else {
      if (m_staticDirty) {
        RenderStaticPart(dc);
        SetStaticPartDirty(false);
      }
      BlitStaticPart(dc);
    }
    DrawDynamic(dc);
    markedItself = markedItself || m_staticDirty;
  } while (m_staticDirty && ++passes < kMaxDrawPasses);
  if (printing) SetStaticPartDirty(screenLayerDirty || markedItself);
  DrawUnscannedNote(dc);
  m_printing = m_transparentBackground = m_blackText = false;
  m_note = UnscannedNote();
}

DashboardItem::UnscannedNote DashboardItem::LayOutUnscannedNote(wxDC& dc) const {
  UnscannedNote note;
  const wxString text = GetUnscannedParameterNote(GetParameterIds(), GetParameterSource());
  if (text.empty() || m_area.width <= 0 || m_area.height <= 0) return note;
  wxDCFontChanger font(dc, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  note.lines = WrapWords(dc, text, m_area.width - 2 * kNoteMargin);
  note.lineHeight = dc.GetCharHeight();
  note.height = int(note.lines.size()) * note.lineHeight + 2 * kNoteMargin;
  return note;
}

wxRect DashboardItem::GetAreaAboveNote() const {
  wxRect above = m_area;
  above.height = std::max(0, above.height - m_note.height);
  return above;
}

// So that an item on a PID nobody scans does not simply stay blank.
void DashboardItem::DrawUnscannedNote(wxDC& dc) {
  const UnscannedNote& note = m_note;
  if (note.lines.empty()) return;
  wxDCClipper clip(dc, m_area);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  const int top = m_area.GetBottom() + 1 - note.height;
  dc.DrawRectangle(m_area.x, top, m_area.width, note.height);
  dc.SetTextForeground(*wxYELLOW);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (size_t i = 0; i < note.lines.size(); ++i)
    dc.DrawText(note.lines[i], m_area.x + kNoteMargin, top + kNoteMargin + int(i) * note.lineHeight);
}

void DashboardItem::RenderStaticPart(wxDC& dc) {
  m_staticLayer = wxNullBitmap;
  if (m_area.width <= 0 || m_area.height <= 0) return;
  wxBitmap layer(m_area.width, m_area.height);
  if (!layer.IsOk()) return;
  wxMemoryDC memory;
  memory.SelectObject(layer);
  memory.SetDeviceOrigin(-m_area.x, -m_area.y);
  DrawStatic(memory);
  dc.Blit(m_area.x, m_area.y, m_area.width, m_area.height, &memory, m_area.x, m_area.y, wxCOPY);
  memory.SelectObject(wxNullBitmap);
  m_staticLayer = layer;
}

void DashboardItem::BlitStaticPart(wxDC& dc) {
  if (!m_staticLayer.IsOk()) return;
  wxMemoryDC memory;
  memory.SelectObjectAsSource(m_staticLayer);
  dc.Blit(m_area.x, m_area.y, std::min(m_area.width, m_staticLayer.GetWidth()),
          std::min(m_area.height, m_staticLayer.GetHeight()), &memory, 0, 0, wxCOPY);
  memory.SelectObject(wxNullBitmap);
}

void DashboardItem::DrawTextArea(wxDC& dc, const std::string& text, DashboardTextArea& area, const wxRect& r,
                                 bool outline, bool allowAutoSize) {
  DcTextAreaFonts fonts(dc, area.font, m_blackText);
  TextAreaModes modes;
  modes.printing = m_printing;
  modes.staticDirty = m_staticDirty;
  modes.transparentBackground = m_transparentBackground;
  modes.blackText = m_blackText;
  PaintTextArea(dc, text, area, r, outline, allowAutoSize, modes, fonts);
}

ParameterSource DashboardItem::GetParameterSource() const {
  if (m_source) return *m_source;
  if (m_shell) return {m_shell->GetLogFileDocument(), m_shell->GetPidSelection()};
  return {};
}
