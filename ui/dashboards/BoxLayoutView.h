#pragma once
// The scrolled surface on which boxes are laid out freely: every child
// window is one box, in child order. The view holds what the boxes consult
// (lock, snap grid, which caption buttons show), keeps the scroll extent
// large enough for boxes past the visible area, re-places the boxes from
// their percent rectangles when it is resized, offers the right-click layout
// menu, and prints itself as an HTML printout.
#include <wx/scrolwin.h>

#include "ui/dashboards/BoxLayoutPrinting.h"
#include "ui/dashboards/BoxRules.h"

class Box;
class wxMenu;

// Ids of the layout menu's entries (the grid entries are GridMenuEntries()).
enum : int {
  ID_BOX_SETTINGS = 30000,
  ID_BOX_REMOVE = 30001,
  ID_BOX_ZOOM_IN = 30002,
  ID_BOX_ZOOM_OUT = 30003,
  ID_BOX_SQUARE = 30004,
  ID_LAYOUT_LOCK = 30005,
  ID_LAYOUT_REMOVE_ALL = 30006,
  ID_LAYOUT_TILE_HORIZONTALLY = 30007,
  ID_LAYOUT_TILE_VERTICALLY = 30008,
  ID_LAYOUT_SNAP_ALL = 30009,
  ID_LAYOUT_GRID_MENU = 30010,
  ID_LAYOUT_MENU = 30018,
  ID_LAYOUT_LOAD = 30019,
  ID_LAYOUT_SAVE = 30020,
};

class BoxLayoutView : public wxScrolledWindow {
 public:
  BoxLayoutView() = default;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
              const wxString& name = wxPanelNameStr);

  virtual void RemoveAll() { RemoveAllBoxes(); }
  virtual void LoadLayout() {}
  virtual void SaveLayout() {}

  bool IsLocked() const { return m_locked; }
  int GetGridSize() const { return m_gridStep; }
  bool GetShowSettingsButtons() const { return m_showSettings; }
  bool GetShowCloseButtons() const { return m_showClose; }
  void SetShowSettingsButtons(bool show);
  void SetShowCloseButtons(bool show);
  void SetContextMenuEnabled(bool enabled) { m_menuEnabled = enabled; }
  void SetScaleWithView(bool scale) { m_scaleWithView = scale; }

  int GetBoxCount() const;
  Box* GetBox(int index) const;
  // Places a box created as a child of the view from a percent rectangle.
  void AddBox(Box* box, double x, double y, double width, double height);
  void RemoveAllBoxes();
  // Has every box paint its changes (a hidden box only notes them).
  void RefreshBoxes(bool force);
  void TileBoxes(bool horizontally);
  void SnapAllToGrid();

  // The layout menu for the box (none: the view itself) at (x, y) of the
  // view's client area; nothing while the menu is disabled.
  void ShowLayoutMenu(Box* box, int x, int y);
  // The layout menu for the box (or none); the caller owns it.
  wxMenu* BuildLayoutMenu(Box* box) const;
  // The box the open layout menu acts on.
  Box* GetMenuTarget() const { return m_menuTarget; }

  void UpdateVirtualSize();
  void RelayoutBoxes();
  wxRect PercentToRect(const BoxPercentRect& percent) const;

  const BoxPrintOptions& GetPrintOptions() const { return m_printOptions; }
  void SetPrintOptions(int textMode, int backgroundMode, int printType, bool border);
  // A new printout, owned by the caller, with the main window's header,
  // footer and page setup (the defaults outside a main window).
  BoxLayoutPrintout* CreatePrintout();
  // The whole layout scaled to the printable page (the main window's).
  wxBitmap RenderLayoutBitmap();
  // The layout scaled to the page at a printed size (the report's pixels)
  // drawn at the resolution (the picture's pixels per printed pixel).
  wxBitmap RenderLayoutBitmap(const wxSize& page, double resolution = 1.0);
  // The box at the index at a printed size, one pixel per printed pixel.
  wxBitmap RenderBoxBitmap(int index, int width, int height);

 protected:
  // Shows the menu at the point and returns when it is closed; tests look at
  // the menu here instead of a modal popup.
  virtual void PopupLayoutMenu(wxMenu& menu, const wxPoint& at);

 private:
  // The view stays where the person scrolled it when a box's window takes
  // the keyboard (as when a dialog closes and gives it back): scrolling a
  // box into view would hide the captions of the top row.
  bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }
  wxBitmap RenderBox(Box& box, const wxSize& printed, double resolution);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMenuCommand(wxCommandEvent& event);

  bool m_locked = false;
  int m_gridStep = 1;
  bool m_showSettings = true;
  bool m_showClose = true;
  bool m_menuEnabled = true;
  bool m_scaleWithView = true;
  wxPoint m_menuPosition{-1, -1};
  wxMenu* m_openMenu = nullptr;
  Box* m_menuTarget = nullptr;
  BoxPrintOptions m_printOptions;

  wxDECLARE_ABSTRACT_CLASS(BoxLayoutView);
};
