#include "ui/dashboards/DashboardItem.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "ui/dashboards/TextAreaPainter.h"

namespace {

const int kMaxDrawPasses = 3;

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
  if (printing) SetStaticPartDirty(true);
  int passes = 0;
  do {
    if (m_staticDirty) {
      RenderStaticPart(dc);
      SetStaticPartDirty(false);
    }
    BlitStaticPart(dc);
    DrawDynamic(dc);
  } while (m_staticDirty && ++passes < kMaxDrawPasses);
  if (!printing) DrawUnscannedNote(dc);
  m_printing = m_transparentBackground = m_blackText = false;
}

// Over the item's bottom edge, so that an item on a PID nobody scans does not
// simply stay blank.
void DashboardItem::DrawUnscannedNote(wxDC& dc) {
  const wxString note = GetUnscannedParameterNote(GetParameterIds(), GetParameterSource());
  if (note.empty() || m_area.width <= 0 || m_area.height <= 0) return;
  wxDCClipper clip(dc, m_area);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxSize size = dc.GetTextExtent(note);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  const int top = m_area.GetBottom() + 1 - size.GetHeight() - 4;
  dc.DrawRectangle(m_area.x, top, m_area.width, size.GetHeight() + 4);
  dc.SetTextForeground(*wxYELLOW);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawText(note, m_area.x + 2, top + 2);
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
  return m_source ? *m_source : GetProgramParameterSource();
}
