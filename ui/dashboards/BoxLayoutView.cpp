/*
 * Holds boxes as child windows of a scrolled view, places them by percent, tile or grid, and runs
 * the layout menu. Placement goes through Box::SetRect, which snaps to m_gridStep and can call
 * back into UpdateVirtualSize to fit the scroll range. A resize enters through OnSize and
 * RelayoutBoxes, which derive the rectangles again from the percentages kept in the boxes. A right
 * click leads to ShowLayoutMenu, which sets m_menuTarget for OnMenuCommand to act on while the
 * menu is open.
 */
#include "ui/dashboards/BoxLayoutView.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

#include "ui/dashboards/Box.h"

// Supplies the run-time class information that Box::GetView needs to recognise its parent as a
// view.
wxIMPLEMENT_ABSTRACT_CLASS(BoxLayoutView, wxScrolledWindow);

bool BoxLayoutView::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name) {
  if (!wxScrolledWindow::Create(parent, id, position, size, style, name)) return false;
  Bind(wxEVT_SIZE, &BoxLayoutView::OnSize, this);
  Bind(wxEVT_ERASE_BACKGROUND, &BoxLayoutView::OnEraseBackground, this);
  Bind(wxEVT_RIGHT_DOWN, &BoxLayoutView::OnRightDown, this);
  Bind(wxEVT_RIGHT_DCLICK, &BoxLayoutView::OnRightDown, this);
  for (const wxEventTypeTag<wxScrollWinEvent>& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                           wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &BoxLayoutView::OnScroll, this);
  // The menu's ids, the grid's included, run from the box settings to the
  // layout submenu's save.
  Bind(wxEVT_MENU, &BoxLayoutView::OnMenuCommand, this, ID_BOX_SETTINGS, ID_LAYOUT_SAVE);
  return true;
}

void BoxLayoutView::SetShowSettingsButtons(bool show) {
  // Boxes read this setting when they lay out their frame, so redrawing them is enough to show or
  // hide the button.
  m_showSettings = show;
  RefreshBoxes(false);
}

void BoxLayoutView::SetShowCloseButtons(bool show) {
  m_showClose = show;
  RefreshBoxes(false);
}

int BoxLayoutView::GetBoxCount() const { return int(GetChildren().GetCount()); }

// The index counts all child windows. The result is null for an index out of range and for a child
// that is not a Box, so callers check it.
Box* BoxLayoutView::GetBox(int index) const {
  if (index < 0 || index >= GetBoxCount()) return nullptr;
  return dynamic_cast<Box*>(GetChildren()[index]);
}

void BoxLayoutView::AddBox(Box* box, double x, double y, double width, double height) {
  // The box must already be a child of this view, since SetRect finds the grid and the base of the
  // percentages through its parent. What it stores is the share of the placed, snapped rectangle,
  // which can differ slightly from the one passed in.
  const wxRect rect = PercentToRect(UsablePercentRect({x, y, width, height}));
  box->SetRect(rect.x, rect.y, rect.width, rect.height, true, true);
  UpdateVirtualSize();
  box->Raise();
  box->RefreshContent(true);
}

// Destroys the children directly, so an override of Box::Remove does not run.
void BoxLayoutView::RemoveAllBoxes() {
  // Destroying a child takes it off the list.
  while (!GetChildren().empty()) GetChildren().front()->Destroy();
  UpdateVirtualSize();
}

void BoxLayoutView::RefreshBoxes(bool force) {
  // Every box notes the change even while the view is hidden (it paints
  // nothing then), so that it shows the change when the view is shown.
  for (int i = 0; i < GetBoxCount(); ++i)
    if (Box* box = GetBox(i)) box->RefreshContent(force);
}

void BoxLayoutView::TileBoxes(bool horizontally) {
  // Counts every child, so one that is not a Box leaves its tile empty. SetRect still snaps each
  // tile to the grid.
  const int count = GetBoxCount();
  for (int i = 0; i < count; ++i) {
    // The client size is read anew for every box: a scroll bar may come or go.
    const wxRect rect = TileBoxRects(count, GetClientSize(), horizontally)[i];
    if (Box* box = GetBox(i)) box->SetRect(rect.x, rect.y, rect.width, rect.height, true, true);
  }
}

// Placing a box on its own rectangle is enough, because SetRect does the snapping. It also stores
// the new percentages.
void BoxLayoutView::SnapAllToGrid() {
  for (int i = 0; i < GetBoxCount(); ++i) {
    Box* box = GetBox(i);
    if (!box) continue;
    const wxRect rect(box->GetPosition(), box->GetSize());
    box->SetRect(rect.x, rect.y, rect.width, rect.height, true, true);
  }
}

// The caller owns the menu, which in turn owns the submenus appended to it. A null box stands for
// a click on the view itself: the box commands are then disabled and the zoom entries left out.
// Check marks and enabled states are right only for the moment of building, so each opening builds
// a new menu.
wxMenu* BoxLayoutView::BuildLayoutMenu(Box* box) const {
  const wxString type = box ? box->GetTypeName() : _("Box");
  const bool hasBoxes = GetBoxCount() > 0;
  auto* menu = new wxMenu;
  menu->Append(ID_BOX_SETTINGS, type + _(" &Settings"), _("Displays and edits the settings for the current control"))
      ->Enable(box != nullptr);
  menu->Append(ID_BOX_REMOVE, _("&Remove ") + type, _("Removes this control from the view"))->Enable(box != nullptr);
  if (box && box->CanZoom()) {
    menu->Append(ID_BOX_ZOOM_IN, _("Zoom &In"), _("Zooms in the current control"));
    menu->Append(ID_BOX_ZOOM_OUT, _("Zoom &Out"), _("Zooms out the current control"));
  }
  menu->Append(ID_BOX_SQUARE, _("Resize To S&quare"), _("Resizes this control so it is square"))
      ->Enable(box != nullptr);
  menu->AppendSeparator();
  auto* layout = new wxMenu;
  layout->Append(ID_LAYOUT_LOAD, _("&Load Layout"), _("Loads the layout from a file"));
  layout->Append(ID_LAYOUT_SAVE, _("&Save Layout"), _("Saves the layout to a file"));
  menu->Append(ID_LAYOUT_MENU, _("La&yout"), layout, wxEmptyString);
  menu->AppendSeparator();
  menu->AppendCheckItem(ID_LAYOUT_LOCK, _("&Lock View"), _("Prevents controls from being moved or resized on this view"))
      ->Check(m_locked);
  menu->AppendCheckItem(ID_LAYOUT_REMOVE_ALL, _("Remove &All"), _("Removes all controls from the view"))
      ->Enable(hasBoxes);
  menu->AppendCheckItem(ID_LAYOUT_TILE_HORIZONTALLY, _("Tile &Horizontally"),
                        _("Tile all controls horizontally across the view"))
      ->Enable(hasBoxes);
  menu->AppendCheckItem(ID_LAYOUT_TILE_VERTICALLY, _("Tile &Vertically"),
                        _("Tile all controls vertically across the view"))
      ->Enable(hasBoxes);
  menu->AppendCheckItem(ID_LAYOUT_SNAP_ALL, _("Snap All &To Grid"), _("Align all controls to the grid on this view"))
      ->Enable(m_gridStep != 1);
  menu->AppendSeparator();
  auto* grid = new wxMenu;
  for (const GridMenuEntry& entry : GridMenuEntries()) {
    // A step of 1 snaps nothing, so it is offered as the grid being off; an entry with step 8
    // would read "8 Pixels".
    if (entry.step == 1) {
      grid->AppendCheckItem(entry.id, _("Grid &Off"), _("Turns the alignment grid off"));
      grid->AppendSeparator();
      continue;
    }
    grid->AppendCheckItem(entry.id, wxString::Format(_("&%d Pixels"), entry.step),
                          wxString::Format(_("Gives the alignment grid a size of %d pixels"), entry.step));
  }
  grid->Check(CheckedGridMenuId(m_gridStep), true);
  menu->Append(ID_LAYOUT_GRID_MENU, _("Snap &Grid Settings"), grid, wxEmptyString);
  return menu;
}

void BoxLayoutView::ShowLayoutMenu(Box* box, int x, int y) {
  if (!m_menuEnabled) return;
  std::unique_ptr<wxMenu> menu(BuildLayoutMenu(box));
  m_menuPosition = wxPoint(x, y);
  // The menu and its target are set before the popup, because OnMenuCommand reads the target while
  // the popup runs. They are cleared after it, as the menu is deleted when this method returns and
  // the box may be gone.
  m_openMenu = menu.get();
  m_menuTarget = box;
  PopupLayoutMenu(*menu, m_menuPosition);
  m_menuPosition = wxPoint(-1, -1);
  m_openMenu = nullptr;
  m_menuTarget = nullptr;
}

// PopupMenu returns only once the menu has closed.
void BoxLayoutView::PopupLayoutMenu(wxMenu& menu, const wxPoint& at) { PopupMenu(&menu, at); }

void BoxLayoutView::OnMenuCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  for (const GridMenuEntry& entry : GridMenuEntries())
    if (entry.id == id) {
      // Changes only the step. Boxes stay where they are until they are next placed, or until all
      // are snapped to the grid.
      m_gridStep = entry.step;
      return;
    }
  Box* target = m_menuTarget;
  switch (id) {
    case ID_BOX_SETTINGS:
      if (target) target->ShowSettings();
      break;
    case ID_BOX_REMOVE:
      if (target) {
        // The box may be destroyed: the menu no longer acts on it.
        m_menuTarget = nullptr;
        target->Remove();
      }
      break;
    case ID_BOX_ZOOM_IN:
      if (target) target->ZoomIn();
      break;
    case ID_BOX_ZOOM_OUT:
      if (target) target->ZoomOut();
      break;
    case ID_BOX_SQUARE:
      if (target) {
        const wxRect rect(target->GetPosition(), target->GetSize());
        // Keeps the top left corner and takes the shorter side: 300 × 200 becomes 200 × 200,
        // before SetRect snaps it.
        const int side = std::min(rect.width, rect.height);
        target->SetRect(rect.x, rect.y, side, side, true, true);
      }
      break;
    case ID_LAYOUT_LOAD:
      LoadLayout();
      break;
    case ID_LAYOUT_SAVE:
      SaveLayout();
      break;
    case ID_LAYOUT_LOCK:
      m_locked = !m_locked;
      break;
    case ID_LAYOUT_REMOVE_ALL:
      m_menuTarget = nullptr;
      RemoveAll();
      break;
    case ID_LAYOUT_TILE_HORIZONTALLY:
      TileBoxes(true);
      break;
    case ID_LAYOUT_TILE_VERTICALLY:
      TileBoxes(false);
      break;
    case ID_LAYOUT_SNAP_ALL:
      SnapAllToGrid();
      break;
    default:
      event.Skip();
      break;
  }
}

// Must follow any change to the boxes' places or number. Only Box children count towards the
// extent.
void BoxLayoutView::UpdateVirtualSize() {
  std::vector<wxRect> boxes;
  for (int i = 0; i < GetBoxCount(); ++i)
    if (Box* box = GetBox(i)) boxes.emplace_back(box->GetPosition(), box->GetSize());
  const BoxViewExtent extent = ComputeViewExtent(GetClientSize(), boxes);
  SetVirtualSize(extent.virtualSize);
  SetScrollRate(extent.rateX, extent.rateY);
}

void BoxLayoutView::RelayoutBoxes() {
  if (!m_scaleWithView) return;
  // Scrolling is switched off first, so that scroll bars do not reduce the client size from which
  // the rectangles are computed.
  SetVirtualSize(GetSize());
  SetScrollRate(0, 0);
  for (int i = 0; i < GetBoxCount(); ++i) {
    Box* box = GetBox(i);
    if (!box) continue;
    const wxRect rect = PercentToRect(box->GetPercentRect());
    // The percentages are not stored back: 33.3% of 500 pixels is 166.5, and keeping the rounded,
    // snapped result would shift the box a little further with each resize. The scroll range is
    // computed once after the loop instead of for each box.
    box->SetRect(rect.x, rect.y, rect.width, rect.height, false, false);
  }
  UpdateVirtualSize();
  RefreshBoxes(false);
}

wxRect BoxLayoutView::PercentToRect(const BoxPercentRect& percent) const {
  return ::PercentToRect(percent, GetClientSize());
}

void BoxLayoutView::OnSize(wxSizeEvent& event) {
  // At a width of 100 or less the boxes keep their places. Their percentages are untouched, so the
  // next wider size lays them out in proportion again.
  if (event.GetSize().x > 100) RelayoutBoxes();
  event.Skip();
}

void BoxLayoutView::OnScroll(wxScrollWinEvent& event) {
  RefreshBoxes(false);
  // Lets the scrolled window do the scrolling itself; without it the view would not move.
  event.Skip();
}

void BoxLayoutView::OnEraseBackground(wxEraseEvent& event) {
  wxDC* dc = event.GetDC();
  if (!dc) return;
  dc->SetPen(*wxTRANSPARENT_PEN);
  dc->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE), wxBRUSHSTYLE_SOLID));
  dc->DrawRectangle(wxRect(GetClientSize()));
}

// The position is already in the view's client coordinates, as ShowLayoutMenu expects; a box has
// to convert its own first.
void BoxLayoutView::OnRightDown(wxMouseEvent& event) { ShowLayoutMenu(nullptr, event.GetX(), event.GetY()); }
