#pragma once
// The base of the classic dashboard items (gauge, graph, table, map): the
// item's pixel rectangle, its drawing in two layers (a static layer kept in
// a bitmap and a dynamic layer drawn over it on every refresh) and the text
// areas that every item draws.
#include <array>
#include <optional>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "dashboard-model/DashboardRecords.h"
#include "foundation/YTinyXmlDocument.h"
#include "ui/dashboards/ParameterLookups.h"

class ShellContext;

class DashboardItem {
 public:
  DashboardItem() = default;
  virtual ~DashboardItem() = default;
  // Copies share the static layer's bitmap.
  DashboardItem(const DashboardItem&) = default;
  DashboardItem& operator=(const DashboardItem&) = default;

  // Items drop their caches here too.
  virtual void SetStaticPartDirty(bool dirty) { m_staticDirty = dirty; }
  virtual wxSize GetBestSize() const { return wxSize(-1, -1); }
  // The area's size at which the item shows every text whole; -1 where the
  // item draws itself to any size.
  virtual wxSize GetFittingSize() const { return wxSize(-1, -1); }
  // Stores the place; a new size marks the static part dirty.
  virtual void SetArea(const wxRect& area);
  // The place of the item's picture on a printed page.
  virtual void SetPrintArea(const wxRect& area) { SetArea(area); }
  virtual wxString GetDescription() const = 0;
  virtual wxArrayString GetParameterIds() const = 0;
  // Clears values the item accumulates itself.
  virtual void ResetValues() {}
  // Takes in the current parameter values.
  virtual void UpdateValues() {}
  // An item shown by a window of its own fills it afresh, names and units
  // included.
  virtual void RebuildWindow() {}
  virtual void DrawStatic(wxDC& dc) = 0;
  virtual void DrawDynamic(wxDC& dc) = 0;
  // Read the item's node from under the box's element, and append it there.
  virtual void ReadXml(YXmlNode) {}
  virtual void WriteXml(YXmlNode) const {}

  // Draws the item into dc at its area: the static layer when it is dirty,
  // else its kept bitmap, then the dynamic layer, and on screen the note of
  // its unscanned PIDs. A page gets both layers drawn onto it directly, and
  // the kept bitmap stays the screen's.
  // An item that marks itself dirty while drawing is drawn again, at most
  // three times in all, so that it cannot hang the window.
  void Draw(wxDC& dc, bool printing, bool transparentBackground, bool blackText);
  // Renders the static layer into a new bitmap and copies it onto dc.
  void RenderStaticPart(wxDC& dc);
  // Copies the kept static layer onto dc.
  void BlitStaticPart(wxDC& dc);

  // Draws one text area into the item rectangle r (see TextAreaPainter.h).
  void DrawTextArea(wxDC& dc, const std::string& text, DashboardTextArea& area, const wxRect& r, bool outline,
                    bool allowAutoSize);

  const wxRect& GetArea() const { return m_area; }
  int32_t GetKind() const { return m_kind; }
  void SetKind(int32_t kind) { m_kind = kind; }
  // Carried along with the item; nothing reads it.
  int32_t GetReserved() const { return m_reserved; }
  void SetReserved(int32_t reserved) { m_reserved = reserved; }
  bool IsStaticPartDirty() const { return m_staticDirty; }

  // Where the item reads its parameter: the source set, else the shell's
  // log document and configuration as they are at each reading, else none.
  ParameterSource GetParameterSource() const;
  void SetParameterSource(const ParameterSource& source) { m_source = source; }
  void SetParameterShell(ShellContext& shell) { m_shell = &shell; }

 protected:
  // For items whose settings record keeps the area: the record's area
  // follows the item's, and a new size marks the static part dirty.
  void FollowArea(DashboardRect& recordArea, const wxRect& area);
  // Each text area draws afresh next time.
  template <size_t N>
  static void DropTextAreaCaches(std::array<DashboardTextArea, N>& areas) {
    for (DashboardTextArea& area : areas) area.cache.valid = false;
  }

  // While the item draws on screen, the part of its area above the
  // unscanned note (all of it without a note): where a map's or table's
  // window stands, so the note shows.
  wxRect GetAreaAboveNote() const;
  // The height of the note's strip while the item draws on screen; 0
  // without a note.
  int GetNoteHeight() const { return m_note.height; }

  bool IsPrinting() const { return m_printing; }
  bool IsTransparentBackground() const { return m_transparentBackground; }
  bool IsBlackText() const { return m_blackText; }

 private:
  struct UnscannedNote {
    wxArrayString lines;
    int lineHeight = 0;
    int height = 0;  // of the strip, margins included; 0 without a note
  };
  // The note in the note's font on dc, laid out to the area's width.
  UnscannedNote LayOutUnscannedNote(wxDC& dc) const;
  // On screen, the item names the PIDs it shows that are not scanned, in
  // as many lines as its width needs, over its bottom edge.
  void DrawUnscannedNote(wxDC& dc);

  int32_t m_kind = kDashboardItemNone;
  int32_t m_reserved = -1;
  wxRect m_area{0, 0, 0, 0};
  bool m_staticDirty = true;
  wxBitmap m_staticLayer;
  bool m_printing = false;
  bool m_transparentBackground = false;
  bool m_blackText = false;
  UnscannedNote m_note;  // laid out once per drawing
  int m_drawnNoteHeight = 0;  // of the last drawing: the static layer lies above it
  std::optional<ParameterSource> m_source;
  ShellContext* m_shell = nullptr;
};
