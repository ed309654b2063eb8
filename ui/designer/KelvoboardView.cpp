/*
 * Paints the edited dashboard and its overlays into a cairo back buffer, copies that buffer to the
 * window, and turns mouse and key events into drags of the selected object. UpdateSelection reads
 * the object tree into m_selection, from which RebuildControlBoxes derives m_boxes and the area
 * the crawl timer repaints. A drag runs from StartDrag through PreviewDrag, which alters only what
 * the canvas shows, to CommitDrag, which changes the object, and ends in EndDrag. With immediate
 * commit each motion is both previewed and committed, and m_accumulated gathers the applied steps
 * so that Esc can undo them.
 */
#include "ui/designer/KelvoboardView.h"

#include <algorithm>
#include <memory>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/status/DebugLog.h"
#include "nivragfex/YGPath.h"
#include "nivragfex/YGSelectionOutline.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "vector-dashboard/KelvoContainer.h"

wxIMPLEMENT_DYNAMIC_CLASS(KelvoboardView, wxPanel);

namespace {

// The outline crawls with the clock; this is how often it is repainted.
constexpr int kCrawlIntervalMs = 50;
constexpr uint32_t kOutlinePeriodMs = 100;
const YGColor kOutlineDark(0, 0, 0, 208);
const YGColor kOutlineLight(255, 255, 255, 208);

// Indexed by box number, so the order must follow the numbering of the control boxes. Boxes i and
// 7 - i share a resize cursor: 0 and 7 the same diagonal, 3 and 4 the horizontal one.
const wxStockCursor kBoxCursors[kCanvasBoxCount] = {
    wxCURSOR_SIZENWSE, wxCURSOR_SIZENS, wxCURSOR_SIZENESW, wxCURSOR_SIZEWE, wxCURSOR_SIZEWE,
    wxCURSOR_SIZENESW, wxCURSOR_SIZENS, wxCURSOR_SIZENWSE, wxCURSOR_SIZING, wxCURSOR_HAND,
};

wxStockCursor CursorOfBox(int box) { return box >= 0 && box < kCanvasBoxCount ? kBoxCursors[box] : wxCURSOR_ARROW; }

void AppendRectangle(cairo_t* cr, const CanvasBox& box) { cairo_rectangle(cr, box.x, box.y, box.w, box.h); }

}  // namespace

KelvoboardView::KelvoboardView() { cairo_matrix_init_identity(&m_accumulated); }

KelvoboardView::KelvoboardView(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                               long style)
    : wxPanel(parent, id, position, size, style, "panel") {
  cairo_matrix_init_identity(&m_accumulated);
  Init();
}

void KelvoboardView::Init() {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  // Every pixel is painted from the back buffer: no background erase.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_crawl.SetOwner(this);
  Bind(wxEVT_SIZE, &KelvoboardView::OnSize, this);
  Bind(wxEVT_PAINT, &KelvoboardView::OnPaint, this);
  Bind(wxEVT_TIMER, &KelvoboardView::OnCrawl, this);
  Bind(wxEVT_LEFT_DOWN, &KelvoboardView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &KelvoboardView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &KelvoboardView::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &KelvoboardView::OnLeave, this);
  Bind(wxEVT_CHAR, &KelvoboardView::OnKey, this);
  Bind(wxEVT_KEY_DOWN, &KelvoboardView::OnKey, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &KelvoboardView::OnCaptureLost, this);
}

KelvoboardView::~KelvoboardView() {
  m_crawl.Stop();
  if (m_buffer) cairo_surface_destroy(m_buffer);
  // A designer closed in the middle of a drag leaves no capture behind.
  if (HasCapture()) ReleaseMouse();
}

DashEditFrame* KelvoboardView::GetEditFrame() const { return dynamic_cast<DashEditFrame*>(GetParent()); }

DashObjectView* KelvoboardView::GetObjectView() const {
  DashEditFrame* frame = GetEditFrame();
  return frame ? frame->GetObjectView() : nullptr;
}

// Reads the menu's check marks at each call, so a toggled item counts from the next call on.
// Without a menu bar, or for an item it lacks, the option keeps the default CanvasOptions gives
// it.
CanvasOptions KelvoboardView::ReadOptions() const {
  CanvasOptions options;
  DashEditFrame* frame = GetEditFrame();
  wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
  const auto checked = [bar](int id, bool fallback) {
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item ? item->IsChecked() : fallback;
  };
  options.highlight = checked(DashEditFrame::kHighlightSelectedId, options.highlight);
  options.allChildren = checked(DashEditFrame::kHighlightChildrenId, options.allChildren);
  options.showBoxes = checked(DashEditFrame::kShowTransformBoxesId, options.showBoxes);
  options.commitImmediately = checked(DashEditFrame::kCommitImmediatelyId, options.commitImmediately);
  options.lockAspect = checked(DashEditFrame::kLockAspectId, options.lockAspect);
  return options;
}

void KelvoboardView::UpdateSelection() {
  DashObjectView* tree = GetObjectView();
  if (!tree) return;
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  m_selection = CanvasComputeSelection(geometry, tree->GetSelectedObject(), ReadOptions());
  RebuildControlBoxes();
  UpdateCrawl();
  Refresh(false);
}

// Starts from the box and rotation held in m_selection and not from the object, so a drag can make
// the control boxes follow a preview the object does not have yet. The overlay area is renewed
// with them, since the crawl repaints only that rectangle.
void KelvoboardView::RebuildControlBoxes() {
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  m_boxes = CanvasBuildControlBoxes(geometry, m_selection.box, ReadOptions(), m_selection.hasRotation,
                                    m_selection.rotationPoint, m_selection.rotationAngle);
  const CanvasPixelArea area = CanvasOverlayPixels(geometry, m_selection, m_boxes);
  m_overlayArea = wxRect(area.x, area.y, area.width, area.height);
}

// The outline crawls only while there is one to see: an idle canvas with
// nothing selected costs nothing.
void KelvoboardView::UpdateCrawl() {
  const CanvasOptions options = ReadOptions();
  bool overlay = m_selection.highlight != nullptr || (m_selection.box.w > 0.0 && m_selection.box.h > 0.0);
  for (const CanvasPath& box : m_boxes) overlay = overlay || box != nullptr;
  const bool crawl = overlay && (options.highlight || options.allChildren || options.showBoxes);
  if (crawl && !m_crawl.IsRunning())
    m_crawl.Start(kCrawlIntervalMs);
  else if (!crawl && m_crawl.IsRunning())
    m_crawl.Stop();
}

bool KelvoboardView::GetBoxCentre(int box, wxPoint& centre) const {
  if (box < 0 || box >= kCanvasBoxCount || !m_boxes[box]) return false;
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  CanvasBoxCentre(geometry, m_boxes[box].get(), centre.x, centre.y);
  return true;
}

void KelvoboardView::ShowCursor(int box) {
  const wxStockCursor cursor = CursorOfBox(box);
  if (cursor == m_shownCursor) return;
  m_shownCursor = cursor;
  SetCursor(wxCursor(cursor));
}

// ---- Painting

void KelvoboardView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Only the bounding box of the invalid region is drawn again, which keeps a crawl repaint small.
  // An empty client area may leave no buffer to copy.
  PaintBackBuffer(GetUpdateRegion().GetBox());
  if (!m_buffer) return;
  YGPaintWithCairo(dc, [this](cairo_t* cr, int, int) {
    cairo_set_source_surface(cr, m_buffer, 0.0, 0.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  });
}

// Draws in the order the layers lie: dashboard and texts, overlay, crosshair. The crosshair must
// come last because it is mixed with the pixels already there.
void KelvoboardView::PaintBackBuffer(const wxRect& area) {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  wxRect clip = area;
  if (!m_buffer || cairo_image_surface_get_width(m_buffer) != size.x ||
      cairo_image_surface_get_height(m_buffer) != size.y) {
    if (m_buffer) cairo_surface_destroy(m_buffer);
    // A new buffer holds nothing of the old picture, so the requested area is widened to the whole
    // client area.
    m_buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
    clip = wxRect(size);
  }
  if (clip.IsEmpty()) clip = wxRect(size);
  cairo_t* cr = cairo_create(m_buffer);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    // Outside the area the buffer keeps what it showed.
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    DrawTexts(cr, size.x, size.y);
    DrawOverlay(cr, size.x, size.y);
    if (m_crosshairEnabled) DrawCrosshairLines(cr, m_lastMouse, size.x, size.y);
  }
  cairo_destroy(cr);
  ShowPosition(m_lastMouse);
}

// The dashboard with the texts around its render: a notice while it is
// being drawn again, and at a debug level the last render time.
void KelvoboardView::DrawTexts(cairo_t* cr, int w, int h) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  const auto drawText = [&](const wxString& text, const wxFont& font, const wxColour& colour, bool centred,
                            const wxColour* background) {
    if (!renderer) return;
    cairo_save(cr);
    std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContextFromNativeContext(cr));
    if (gc) {
      gc->SetFont(font, colour);
      double tw = 0.0, th = 0.0;
      gc->GetTextExtent(text, &tw, &th);
      const double x = centred ? w / 2 - int(tw) / 2 : 0.0;
      const double y = centred ? h / 2 - int(th) / 2 : 0.0;
      if (background) {
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(*background));
        gc->DrawRectangle(x, y, tw, th);
      }
      gc->DrawText(text, x, y);
    }
    // The graphics context wraps the same cairo context, so it is destroyed before cairo_restore
    // and whatever it does at its end stays within the saved state.
    gc.reset();
    cairo_restore(cr);
  };
  const wxFont guiFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (m_dashboard.IsDirty()) {
    wxFont font = guiFont;
    // Three percent of the mean of width and height in whole numbers: 800 by 600 gives 700 * 3 /
    // 100 = 21 points. A tiny canvas would come to 0, hence the floor of 1.
    font.SetPointSize(std::max(1, ((w + h) / 2) * 3 / 100));
    const wxColour white(255, 255, 255);
    drawText(_(" Re-generating dashboard... "), font, wxColour(255, 0, 0), true, &white);
  }
  m_dashboard.RenderToDC(cr, w, h);
  // A measurement for whoever tunes the engine, not part of the design.
  if (GetDebugLevel() > 0)
    drawText(wxString::Format(_("Dashboard render time: %u ms"), unsigned(m_dashboard.GetRenderTime())), guiFont,
             wxColour(0, 0, 255), false, nullptr);
}

// Draws only from the canvas's own paths and boxes, never through the
// selected object, which an edit elsewhere may have replaced.
void KelvoboardView::DrawOverlay(cairo_t* cr, int width, int height) {
  cairo_save(cr);
  // Paths and boxes are drawn in units of a hundredth of the view, before the aspect ratio is
  // applied: on 800 by 600 the point (50, 50) scales to pixel (400, 300).
  cairo_scale(cr, width * 0.01, height * 0.01);
  m_dashboard.ApplyAspectRatio(cr, width, height);
  cairo_new_path(cr);
  if (m_selection.highlight) cairo_append_path(cr, m_selection.highlight.get());
  AppendRectangle(cr, m_selection.box);
  YGStrokeSelectionOutline(cr, width, height, kOutlineDark, kOutlineLight, kOutlinePeriodMs);

  cairo_new_path(cr);
  bool anyBox = false;
  for (const CanvasPath& box : m_boxes) {
    if (!box) continue;
    cairo_append_path(cr, box.get());
    anyBox = true;
  }
  if (anyBox) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_fill_preserve(cr);
    YGStrokeSelectionOutline(cr, width, height, kOutlineDark, kOutlineLight, kOutlinePeriodMs);
  }
  // cairo_save does not cover the current path, so it is cleared by hand; the crosshair's stroke
  // would otherwise take it along.
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Light grey by difference, as XOR shows it: visible on dark and light.
// Only a pointer over the canvas has a crosshair: a pick follows the pointer
// off the canvas too, and a line across the canvas would stay behind where
// it left.
void KelvoboardView::DrawCrosshairLines(cairo_t* cr, const wxPoint& position, int width, int height) const {
  if (!wxRect(0, 0, width, height).Contains(position)) return;
  cairo_save(cr);
  // Each channel becomes its distance from 224: white 255 turns into 31 and black 0 into 224.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 224 / 255.0, 224 / 255.0, 224 / 255.0);
  cairo_set_line_width(cr, 1.0);
  // The half pixel puts the one-pixel line on a single pixel column instead of across two: at x =
  // 10 it covers 10 to 11.
  cairo_move_to(cr, position.x + 0.5, 0.0);
  cairo_line_to(cr, position.x + 0.5, height);
  cairo_move_to(cr, 0.0, position.y + 0.5);
  cairo_line_to(cr, width, position.y + 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void KelvoboardView::DrawCrosshair(const wxPoint& position, wxDC* dc) {
  if (position.x == -1 || position.y == -1) return;
  if (!dc) {
    // The crosshair is part of the next paint of the back buffer.
    m_lastMouse = position;
    Refresh(false);
  } else if (m_crosshairEnabled) {
    YGPaintWithCairo(*dc, [this, &position](cairo_t* cr, int width, int height) {
      DrawCrosshairLines(cr, position, width, height);
    });
  }
  ShowPosition(position);
}

void KelvoboardView::HideCrosshair() {
  m_lastMouse = wxPoint(-1, -1);
  Refresh(false);
}

YGPoint KelvoboardView::PointerToDashboard(const wxPoint& position) const {
  const wxRect view = GetClientRect();
  return RoundToThousandths(
      m_dashboard.ViewToDashboard(position.x, position.y, view.x, view.y, view.width, view.height));
}

void KelvoboardView::ShowPosition(const wxPoint& position) {
  // (-1, -1): the mouse has not been over the canvas yet.
  if (position.x == -1 || position.y == -1) return;
  DashEditFrame* frame = GetEditFrame();
  XYPosFrame* xy = frame ? frame->GetXYPosFrame() : nullptr;
  if (!xy) return;
  const YGPoint point = PointerToDashboard(position);
  const wxString x = wxString::Format("%.3f", point.x);
  const wxString y = wxString::Format("%.3f", point.y);
  // Every crawl repaint passes here: the window is told only of changes.
  if (x == m_shownX && y == m_shownY) return;
  m_shownX = x;
  m_shownY = y;
  xy->SetPosition(x, y);
}

// ---- Events

void KelvoboardView::OnSize(wxSizeEvent& event) {
  // A new size needs a new render. During a drag the selection is not recomputed, since that would
  // replace the previewed outline and box with the object's own.
  m_dashboard.SetDirty(true);
  // Boxes are sized in pixels: they follow the new view at once.
  if (!m_dragging) UpdateSelection();
  Refresh(false);
  event.Skip();
}

void KelvoboardView::OnCrawl(wxTimerEvent&) {
  if (IsShownOnScreen() && !m_overlayArea.IsEmpty()) RefreshRect(m_overlayArea, false);
}

// The crosshair shows where the pointer is: it goes with the pointer. A
// drag holds the mouse and shows no crosshair.
void KelvoboardView::OnLeave(wxMouseEvent& event) {
  if (!m_dragging) HideCrosshair();
  event.Skip();
}

void KelvoboardView::OnMotion(wxMouseEvent& event) {
  const wxPoint position = event.GetPosition();
  m_lastMouse = position;
  // Refresh only queues a paint, so that paint sees the boxes and the crosshair state set further
  // down.
  Refresh(false);
  int hit = -1;
  if (m_dragging) {
    PreviewDrag(position, event.ShiftDown());
    RebuildControlBoxes();
    ShowCursor(m_activeBox);
  } else {
    const wxSize size = GetClientSize();
    const CanvasGeometry geometry(m_dashboard, size.x, size.y);
    hit = CanvasHitTest(geometry, m_boxes, position.x, position.y);
    ShowCursor(hit);
  }
  m_crosshairEnabled = !m_dragging && hit < 0;
  if (m_dragging && ReadOptions().commitImmediately) {
    CommitDrag(position, event.ShiftDown());
    // CommitDrag ends the drag when the tree selects another object, so the flag is asked again.
    // Otherwise the state after this commit becomes the start of the next step; measured from the
    // old start, the next commit would apply the same movement a second time.
    if (m_dragging) {
      SaveDragStart();
      wxPoint centre;
      if (GetBoxCentre(m_activeBox, centre)) {
        // The next step is measured from the centre of the box as it now lies, which need not be
        // exactly under the pointer.
        m_start.anchorX = centre.x;
        m_start.anchorY = centre.y;
      }
    }
  }
  event.Skip();
}

void KelvoboardView::OnLeftDown(wxMouseEvent& event) {
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  const int hit = CanvasHitTest(geometry, m_boxes, event.GetX(), event.GetY());
  if (hit >= 0 && !m_dragging) StartDrag(hit, event.GetPosition());
  event.Skip();
}

void KelvoboardView::OnLeftUp(wxMouseEvent& event) {
  if (m_dragging) {
    CommitDrag(event.GetPosition(), event.ShiftDown());
    EndDrag();
  }
  event.Skip();
}

void KelvoboardView::OnKey(wxKeyEvent& event) {
  // Only Esc during a drag does anything; every other key is taken here so
  // that it changes nothing, but for Ctrl and Alt with a key, which go on to
  // the designer's menu accelerators.
  if (!m_dragging || event.GetKeyCode() != WXK_ESCAPE) {
    if (event.HasModifiers()) event.Skip();
    return;
  }
  // Without immediate commit the object has not been changed yet, so ending the drag and
  // recomputing the selection is enough. The selection is checked before the object is touched,
  // since the tree may hold another one by now.
  const bool undo = ReadOptions().commitImmediately && SelectionStillHeld() && m_selection.object;
  if (undo) {
    // m_accumulated is the product of the committed steps, so one inverse takes them back
    // together: moves by 5 and then 3 are undone by -8.
    cairo_matrix_t inverse = m_accumulated;
    if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
      double sx = 1.0, sy = 1.0;
      CanvasScaleFactors(inverse, sx, sy);
      m_selection.object->ApplyTransform(inverse, sx, sy);
    }
    // The angle is set apart from the transform and goes back to its value at the press. The cast
    // holds only as long as hasRotation is set for nothing but KelvoContainer objects.
    if (m_selection.hasRotation) static_cast<KelvoContainer*>(m_selection.object)->SetRotationAngle(m_dragStartAngle);
  }
  EndDrag();
  // After an undo the property rows show the restored values too.
  DashObjectView* tree = GetObjectView();
  if (undo && tree)
    tree->OnSelectionChanged();
  else
    UpdateSelection();
}

// The capture is already gone here, and wxWidgets does not allow ReleaseMouse in answer to this
// event, so EndDrag is bypassed.
void KelvoboardView::OnCaptureLost(wxMouseCaptureLostEvent&) { ResetDrag(); }

// ---- Dragging

void KelvoboardView::StartDrag(int box, const wxPoint& position) {
  m_start.anchorX = position.x;
  m_start.anchorY = position.y;
  m_start.activeBox = box;
  // Kept apart from m_start.rotationAngle, which SaveDragStart overwrites after each immediate
  // commit; Esc needs the angle from before the first.
  m_dragStartAngle = m_selection.rotationAngle;
  m_activeBox = box;
  cairo_matrix_init_identity(&m_accumulated);
  m_dragging = true;
  m_edges = CanvasEdgesOfBox(box);
  SaveDragStart();
  // Focus brings Esc to OnKey, and the capture keeps motion and release coming when the pointer
  // leaves the canvas.
  SetFocus();
  if (!HasCapture()) CaptureMouse();
}

// Records the outline, box and rotation the coming steps are measured from: at the press, and
// again after each immediate commit. The anchor is left to the callers.
void KelvoboardView::SaveDragStart() {
  m_startPath.reset();
  if (m_selection.highlight) {
    // A copy through the geometry context; the path is only read.
    const wxSize size = GetClientSize();
    const CanvasGeometry geometry(m_dashboard, size.x, size.y);
    cairo_t* cr = geometry.Context();
    cairo_new_path(cr);
    cairo_append_path(cr, m_selection.highlight.get());
    cairo_path_t* copy = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (copy->status == CAIRO_STATUS_SUCCESS)
      m_startPath.reset(copy);
    else
      cairo_path_destroy(copy);
  }
  m_start.box = m_selection.box;
  m_start.hasRotation = m_selection.hasRotation;
  if (m_selection.hasRotation) {
    m_start.rotationAngle = m_selection.rotationAngle;
    m_start.rotationPoint = m_selection.rotationPoint;
  }
}

// Works out the whole movement since m_start at each call and applies it to the saved start, so
// previews do not build on one another and rounding does not add up.
void KelvoboardView::PreviewDrag(const wxPoint& position, bool shiftDown) {
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  const CanvasDragStep step = CanvasComputeDragStep(geometry, m_start, position.x, position.y, false,
                                                    ReadOptions().lockAspect, shiftDown, nullptr);
  if (m_startPath) {
    cairo_t* cr = geometry.Context();
    cairo_new_path(cr);
    cairo_append_path(cr, m_startPath.get());
    // YGPathTransform works in place, so it gets a copy and m_startPath stays fit for the next
    // motion.
    cairo_path_t* moved = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (moved->status == CAIRO_STATUS_SUCCESS) {
      YGPathTransform(moved, step.transform);
      m_selection.highlight.reset(moved);
    } else {
      cairo_path_destroy(moved);
    }
  }
  double x = m_start.box.x, y = m_start.box.y, w = m_start.box.w, h = m_start.box.h;
  // The corner is a point and takes the translation; the size is a distance and does not. With a
  // scale of 2 and a shift of -10, x = 10 stays 10 and w = 20 becomes 40, where a point would give
  // 30.
  cairo_matrix_transform_point(&step.transform, &x, &y);
  cairo_matrix_transform_distance(&step.transform, &w, &h);
  m_selection.box = {x, y, w, h};
  if (m_edges.rotate) m_selection.rotationAngle = step.angle;
}

// Compares pointers without following them. Both being null counts as held, which is why the
// callers check the object as well.
bool KelvoboardView::SelectionStillHeld() const {
  DashObjectView* tree = GetObjectView();
  return tree && CanvasSelectedObject(tree->GetSelectedObject()) == m_selection.object;
}

// Applies the step since m_start to the object, then has the tree follow and marks the design
// modified. Unlike the preview it passes true and the object's own transform to
// CanvasComputeDragStep.
void KelvoboardView::CommitDrag(const wxPoint& position, bool shiftDown) {
  // The tree changed its selection under the drag: nothing to apply to.
  if (!SelectionStillHeld()) {
    EndDrag();
    UpdateSelection();
    return;
  }
  KelvoObject* object = m_selection.object;
  cairo_matrix_t objectTransform;
  if (object) object->GetTransform(objectTransform, true);
  const wxSize size = GetClientSize();
  const CanvasGeometry geometry(m_dashboard, size.x, size.y);
  const CanvasDragStep step = CanvasComputeDragStep(geometry, m_start, position.x, position.y, true,
                                                    ReadOptions().lockAspect, shiftDown,
                                                    object ? &objectTransform : nullptr);
  if (object) {
    double sx = 1.0, sy = 1.0;
    CanvasScaleFactors(step.transform, sx, sy);
    object->ApplyTransform(step.transform, sx, sy);
    if (m_selection.hasRotation && m_edges.rotate) static_cast<KelvoContainer*>(object)->SetRotationAngle(step.angle);
  }
  if (DashObjectView* tree = GetObjectView()) tree->OnSelectionChanged();
  if (DashEditFrame* frame = GetEditFrame()) frame->SetModified(true);
  cairo_matrix_t accumulated;
  // The order of the factors counts: the earlier steps come first, then this one, as they were
  // applied to the object.
  cairo_matrix_multiply(&accumulated, &m_accumulated, &step.transform);
  m_accumulated = accumulated;
}

void KelvoboardView::EndDrag() {
  // CommitDrag may already have ended the drag; a second call then finds m_dragging false and
  // merely resets again.
  if (m_dragging && HasCapture()) ReleaseMouse();
  ResetDrag();
}

void KelvoboardView::ResetDrag() {
  m_startPath.reset();
  m_activeBox = -1;
  m_start.activeBox = -1;
  m_dragging = false;
  m_edges = CanvasDragEdges();
  m_crosshairEnabled = true;
  Refresh(false);
}
