/*
 * Works out the selection overlay of a dashboard canvas and what a mouse drag does to the selected
 * object. CanvasGeometry holds a cairo context whose matrix maps dashboard units, 0 to 100 a side,
 * to view pixels. The selection's region gives a box, the box gives the handles, a hit test turns
 * the pointer into a handle's index, and the drag step turns that index and the pointer into a
 * transform or an angle. The functions share the context's current path as scratch space, so they
 * clear it before building their own.
 */
#include "ui/designer/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGMeasure.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoContainer.h"
#include "vector-dashboard/KelvoGeometry.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// Handle size, least size of a dragged box and length of the rotation arm are in view pixels, so
// they look the same at every canvas size.
constexpr double kBoxPixels = 7.0;
constexpr double kMinimumPixels = 10.0;
constexpr double kArmPixels = 200.0;

CanvasPath CopyPath(cairo_t* cr) {
  // Cairo reports a failed copy through the path's status and not by a null pointer; the failed
  // path is destroyed here and callers get null.
  cairo_path_t* path = cairo_copy_path(cr);
  if (path->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(path);
    return nullptr;
  }
  return CanvasPath(path);
}

CanvasPath RectanglePath(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  return CopyPath(cr);
}

// The fill extents of a path in user units; all 0 for an empty area.
CanvasBox FillBox(cairo_t* cr, const cairo_path_t* path) {
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  CanvasBox box;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  if (x2 > x1 && y2 > y1) box = {x1, y1, x2 - x1, y2 - y1};
  return box;
}

// The types whose highlight becomes a plain rectangle around their content unless allChildren is
// set.
bool IsGrouping(uint32_t type) {
  switch (type) {
    case kKelvoTypeLayer:
    case kKelvoTypeContainer:
    case kKelvoTypeNeedle:
    case kKelvoTypeCondition:
    case kKelvoTypeStateTracker:
    case kKelvoTypeStateItem:
      return true;
    default:
      return false;
  }
}

// Rotation by the angle about the point, as a matrix applied first.
cairo_matrix_t RotationAbout(double degrees, const YGPoint& centre) {
  cairo_matrix_t matrix;
  // Cairo applies the last added step first: a point is moved by minus the centre, turned, then
  // moved back. With 90 degrees about (50, 50), (60, 50) becomes (10, 0), then (0, 10), then (50,
  // 60).
  cairo_matrix_init_translate(&matrix, centre.x, centre.y);
  cairo_matrix_rotate(&matrix, degrees * kRadiansPerDegree);
  cairo_matrix_translate(&matrix, -centre.x, -centre.y);
  return matrix;
}

// `first`, then `then`.
cairo_matrix_t Then(const cairo_matrix_t& first, const cairo_matrix_t& then) {
  cairo_matrix_t result;
  cairo_matrix_multiply(&result, &first, &then);
  return result;
}

}  // namespace

YGPoint RoundToThousandths(const YGPoint& point) {
  // Adding 0.0 turns a -0 (from -0.0004) into 0.
  const auto round = [](double value) { return std::round(value * 1000.0) / 1000.0 + 0.0; };
  return YGPoint(round(point.x), round(point.y));
}

CanvasGeometry::CanvasGeometry(const Kelvoboard& dashboard, int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_A1, width_, height_);
  cr_ = cairo_create(surface_);
  usable_ = width_ > 0 && height_ > 0 && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  // An empty view must stop here, since scaling by 0 would put the context into a lasting error
  // state.
  if (!usable_) return;
  // In an 800 by 600 view, (50, 50) lands on pixel (400, 300) before the aspect ratio is applied.
  cairo_scale(cr_, width_ * 0.01, height_ * 0.01);
  dashboard.ApplyAspectRatio(cr_, width_, height_);
  usable_ = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

CanvasGeometry::~CanvasGeometry() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Without a usable context the coordinates come back unchanged, as in the other two conversions.
YGPoint CanvasGeometry::ToDashboard(double x, double y) const {
  if (usable_) cairo_device_to_user(cr_, &x, &y);
  return YGPoint(x, y);
}

YGPoint CanvasGeometry::ToDashboardDistance(double dx, double dy) const {
  if (usable_) cairo_device_to_user_distance(cr_, &dx, &dy);
  return YGPoint(dx, dy);
}

YGPoint CanvasGeometry::ToView(const YGPoint& point) const {
  double x = point.x, y = point.y;
  if (usable_) cairo_user_to_device(cr_, &x, &y);
  return YGPoint(x, y);
}

// A child of tick marks selects the tick marks as a whole. The dashboard itself counts as no
// selection.
KelvoObject* CanvasSelectedObject(KelvoObject* treeSelection) {
  KelvoObject* object = treeSelection;
  if (object && object->GetParent() && object->GetParent()->GetTypeCode() == kKelvoTypeTickMarks)
    object = object->GetParent();
  if (object && object->GetTypeCode() == kKelvoTypeDashboard) return nullptr;
  return object;
}

CanvasSelection CanvasComputeSelection(const CanvasGeometry& geometry, KelvoObject* treeSelection,
                                       const CanvasOptions& options) {
  CanvasSelection selection;
  selection.object = CanvasSelectedObject(treeSelection);
  KelvoObject* object = selection.object;
  if (!object || !geometry.Usable()) return selection;
  cairo_t* cr = geometry.Context();

  // GetRegion may change the context's matrix; the restore undoes that. The current path is not
  // part of cairo's saved state and is cleared separately.
  cairo_save(cr);
  const KelvoRenderContext context{cr, geometry.Width(), geometry.Height()};
  selection.highlight.reset(object->GetRegion(context));
  cairo_restore(cr);
  cairo_new_path(cr);
  if (selection.highlight && object->GetParent()) {
    cairo_matrix_t parent;
    // The parent's transform has to be applied before the box is measured, or the box would not
    // lie where the highlight does.
    object->GetParent()->GetTransform(parent, true);
    YGPathTransform(selection.highlight.get(), parent);
  }
  if (selection.highlight) selection.box = FillBox(cr, selection.highlight.get());

  const uint32_t type = object->GetTypeCode();
  if (selection.highlight && IsGrouping(type) && !options.allChildren)
    selection.highlight = RectanglePath(cr, selection.box.x, selection.box.y, selection.box.w, selection.box.h);
  if (type == kKelvoTypeLayer || type == kKelvoTypeContainer) {
    const auto* container = static_cast<const KelvoContainer*>(object);
    selection.rotationAngle = container->GetRotationAngle();
    selection.rotationPoint = container->GetRotationPoint();
    selection.hasRotation = true;
  }
  // The options are applied last because a grouping object's highlight is made from the box, even
  // when the box itself is not shown.
  if (!options.showBoxes) selection.box = CanvasBox();
  if (!options.highlight) selection.highlight.reset();
  return selection;
}

// Slots 0 to 7 run row by row: top left, top, top right, left, right, bottom left, bottom, bottom
// right. CanvasEdgesOfBox relies on this order. A slot that is not built stays null. The negated
// comparisons also turn away a NaN size.
CanvasControlBoxes CanvasBuildControlBoxes(const CanvasGeometry& geometry, const CanvasBox& box,
                                           const CanvasOptions& options, bool hasRotation,
                                           const YGPoint& rotationPoint, double rotationAngle) {
  CanvasControlBoxes boxes;
  if (!geometry.Usable() || !(box.w > 0.0) || !(box.h > 0.0) || !options.showBoxes) return boxes;
  if (!YGAllFinite(box.x, box.y, box.w, box.h)) return boxes;
  cairo_t* cr = geometry.Context();
  const YGPoint size = geometry.ToDashboardDistance(kBoxPixels, kBoxPixels);
  const double dx = size.x, dy = size.y;
  const double X = box.x, Y = box.y, W = box.w, H = box.h;
  // Handles stand one handle width off the box. With X 20, W 40 and dx 1, the left ones span 18 to
  // 19, the middle ones 39.5 to 40.5 and the right ones 61 to 62.
  const YGPoint corners[8] = {
      {X - 2 * dx, Y - 2 * dy},         {X + W / 2 - dx / 2, Y - 2 * dy},     {X + W + dx, Y - 2 * dy},
      {X - 2 * dx, Y + H / 2 - dy / 2}, {X + W + dx, Y + H / 2 - dy / 2},     {X - 2 * dx, Y + H + dy},
      {X + W / 2 - dx / 2, Y + H + dy}, {X + W + dx, Y + H + dy},
  };
  for (int i = 0; i < 8; ++i) {
    const bool edgeMiddle = i == 1 || i == 3 || i == 4 || i == 6;
    if (edgeMiddle && options.lockAspect) continue;
    boxes[i] = RectanglePath(cr, corners[i].x, corners[i].y, dx, dy);
  }

  // The move handle stays inside the dashboard square.
  double a = X + 2 * dx, b = Y + 2 * dy;
  // With dx 1, a box at X 98 would put the handle at 100; it is set to 98 and ends at 99. A box at
  // X -5 gets it at 1.
  if (a < dx) a = dx;
  if (b < dy) b = dy;
  if (a + dx >= 100.0) a = 100.0 - 2 * dx;
  if (b + dy >= 100.0) b = 100.0 - 2 * dy;
  const double cx = a + dx / 2, cy = b + dy / 2;
  cairo_new_path(cr);
  YGPathEllipse(cr, cx, cy, dx / 2, dy / 2);
  // The spokes reach half a handle beyond the circle. Lines enclose no area, so only the circle
  // answers a hit test.
  const YGPoint spokes[4] = {{a - dx / 2, cy}, {cx + dx, cy}, {cx, b - dy / 2}, {cx, cy + dy}};
  for (const YGPoint& end : spokes) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, end.x, end.y);
  }
  boxes[kCanvasMoveBox] = CopyPath(cr);

  if (hasRotation && YGAllFinite(rotationPoint.x, rotationPoint.y, rotationAngle)) {
    // The arm is turned in view pixels and converted back, which keeps its length at 200 pixels
    // even where the two axes are scaled differently.
    const YGPoint centre = geometry.ToView(rotationPoint);
    const YGPoint armView = KelvoRotatePoint(rotationAngle, YGPoint(centre.x + kArmPixels, centre.y), centre);
    const YGPoint arm = geometry.ToDashboard(armView.x, armView.y);
    cairo_new_path(cr);
    YGPathEllipse(cr, rotationPoint.x, rotationPoint.y, dx / 2, dy / 2);
    YGPathEllipse(cr, arm.x, arm.y, dx / 2, dy / 2);
    cairo_move_to(cr, rotationPoint.x, rotationPoint.y);
    cairo_line_to(cr, arm.x, arm.y);
    boxes[kCanvasRotateBox] = CopyPath(cr);
  }
  cairo_new_path(cr);
  return boxes;
}

CanvasPixelArea CanvasOverlayPixels(const CanvasGeometry& geometry, const CanvasSelection& selection,
                                    const CanvasControlBoxes& boxes) {
  CanvasPixelArea area;
  if (!geometry.Usable()) return area;
  cairo_t* cr = geometry.Context();
  cairo_new_path(cr);
  if (selection.highlight) cairo_append_path(cr, selection.highlight.get());
  if (selection.box.w > 0.0 && selection.box.h > 0.0)
    cairo_rectangle(cr, selection.box.x, selection.box.y, selection.box.w, selection.box.h);
  for (const CanvasPath& box : boxes)
    if (box) cairo_append_path(cr, box.get());
  // Path extents in device pixels: the context's matrix is the identity
  // while they are measured.
  cairo_save(cr);
  // Points became device pixels when they were appended, so the identity matrix does not move
  // them; it only makes cairo report the extents in pixels.
  cairo_identity_matrix(cr);
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  cairo_new_path(cr);
  // One direction with a size is enough, so a straight line still counts. Values that are not
  // finite must not reach the conversions to int.
  if (!(x2 > x1 || y2 > y1) || !YGAllFinite(x1, y1, x2, y2)) return area;
  constexpr double kMargin = 4.0;
  // The area is widened by the margin, rounded outwards and cut to the view: x from 2.5 to 10.2
  // gives 0 to 15 in a wide enough view. An overlay wholly outside leaves nothing.
  const double left = std::max(std::floor(x1 - kMargin), 0.0);
  const double top = std::max(std::floor(y1 - kMargin), 0.0);
  const double right = std::min(std::ceil(x2 + kMargin), double(geometry.Width()));
  const double bottom = std::min(std::ceil(y2 + kMargin), double(geometry.Height()));
  if (right <= left || bottom <= top) return area;
  area = {int(left), int(top), int(right - left), int(bottom - top)};
  return area;
}

// Returns the handle's index, or -1 for none. Where handles overlap, the lowest index wins.
int CanvasHitTest(const CanvasGeometry& geometry, const CanvasControlBoxes& boxes, int x, int y) {
  if (!geometry.Usable()) return -1;
  cairo_t* cr = geometry.Context();
  const YGPoint point = geometry.ToDashboard(x, y);
  int hit = -1;
  for (int i = 0; i < kCanvasBoxCount && hit < 0; ++i) {
    if (!boxes[i]) continue;
    cairo_new_path(cr);
    cairo_append_path(cr, boxes[i].get());
    if (cairo_in_fill(cr, point.x, point.y)) hit = i;
  }
  cairo_new_path(cr);
  return hit;
}

// The box must be a built handle: appending a null path would leave the shared context in an error
// state. The centre is cut towards zero to whole pixels.
void CanvasBoxCentre(const CanvasGeometry& geometry, const cairo_path_t* box, int& x, int& y) {
  cairo_t* cr = geometry.Context();
  cairo_new_path(cr);
  cairo_append_path(cr, box);
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  const YGPoint centre = geometry.ToView(YGPoint((x1 + x2) / 2, (y1 + y2) / 2));
  x = int(std::trunc(centre.x));
  y = int(std::trunc(centre.y));
}

// A corner sets two edges and a side handle one; an index of no handle, such as -1, sets nothing.
CanvasDragEdges CanvasEdgesOfBox(int box) {
  CanvasDragEdges edges;
  edges.left = box == 0 || box == 3 || box == 5;
  edges.top = box == 0 || box == 1 || box == 2;
  edges.right = box == 2 || box == 4 || box == 7;
  edges.bottom = box == 5 || box == 6 || box == 7;
  edges.move = box == kCanvasMoveBox;
  edges.rotate = box == kCanvasRotateBox;
  return edges;
}

// Each step is computed from the box and pointer position at the start of the drag, not from the
// step before, so rounding does not add up. On an unusable canvas the step is the identity with
// the starting angle.
CanvasDragStep CanvasComputeDragStep(const CanvasGeometry& geometry, const CanvasDragStart& start, int x, int y,
                                     bool commit, bool lockAspect, bool shiftDown,
                                     const cairo_matrix_t* objectTransform) {
  CanvasDragStep step;
  cairo_matrix_init_identity(&step.transform);
  step.angle = start.rotationAngle;
  if (!geometry.Usable()) return step;

  const YGPoint delta = geometry.ToDashboardDistance(x - start.anchorX, y - start.anchorY);
  double dX = delta.x, dY = delta.y;
  const YGPoint mouse = geometry.ToDashboard(x, y);
  CanvasDragEdges edges = CanvasEdgesOfBox(start.activeBox);

  if (lockAspect) {
    switch (start.activeBox) {
      case 0:
      case 7:
        dX = dY = std::max(dX, dY);
        break;
      case 2:
        // The top right corner grows with positive x but negative y, hence the signs: a drag by 10
        // and -4 becomes 10 and -10, adding 10 to both sides.
        dX = std::max(dX, -dY);
        dY = -dX;
        break;
      case 5:
        dY = std::max(dY, -dX);
        dX = -dY;
        break;
      case 3:
      case 4:
        dY = dX;
        break;
      case 1:
      case 6:
        dX = dY;
        break;
      default:
        break;
    }
    // A single edge takes its neighbour along, so both sides grow alike.
    const CanvasDragEdges own = edges;
    const int moved = own.left + own.top + own.right + own.bottom;
    if (moved == 1) {
      edges.top |= own.left;
      edges.left |= own.top;
      edges.bottom |= own.right;
      edges.right |= own.bottom;
    }
  }

  const YGPoint minimum = geometry.ToDashboardDistance(kMinimumPixels, kMinimumPixels);
  const double mw = minimum.x, mh = minimum.y;
  const double X0 = start.box.x, Y0 = start.box.y, W0 = start.box.w, H0 = start.box.h;
  double sx = 1.0, sy = 1.0, tx = 0.0, ty = 0.0;
  // A box without width or height is not scaled in that direction, which also avoids a division by
  // 0.
  const bool sizedX = W0 > 0.0, sizedY = H0 > 0.0;
  // The offset keeps the right edge in place. With X0 20, W0 40 and dX 10, sx is 0.75 and tx 15,
  // so the left edge goes from 20 to 30 and the right one stays at 60. At the minimum size dX is
  // reset too, otherwise the right edge would drift.
  if (edges.left && sizedX) {
    sx = (W0 - dX) / W0;
    if (sx * W0 < mw) {
      sx = mw / W0;
      dX = W0 - mw;
    }
    tx = (1 - sx) * X0 + dX;
  }
  if (edges.top && sizedY) {
    sy = (H0 - dY) / H0;
    if (sy * H0 < mh) {
      sy = mh / H0;
      dY = H0 - mh;
    }
    ty = (1 - sy) * Y0 + dY;
  }
  // Here the left edge stays: the same box and dX give sx 1.25 and tx -5, for edges at 20 and 70.
  // The offset follows from sx alone, so the minimum needs no change to dX.
  if (edges.right && sizedX) {
    sx = dX / W0 + 1;
    if (sx * W0 < mw) sx = mw / W0;
    tx = X0 - sx * X0;
  }
  if (edges.bottom && sizedY) {
    sy = dY / H0 + 1;
    if (sy * H0 < mh) sy = mh / H0;
    ty = Y0 - sy * Y0;
  }
  if (edges.move) {
    tx = dX;
    ty = dY;
  }

  cairo_matrix_t scale;
  cairo_matrix_init_scale(&scale, sx, sy);
  cairo_matrix_t translate;
  if (commit) {
    // A committed offset is taken back through the object's transform: under a scale of 2, a move
    // by 10 becomes 5. A transform that cannot be inverted leaves the offset as it is.
    if (objectTransform) {
      cairo_matrix_t inverse = *objectTransform;
      if (YGMatrixUsable(inverse) && cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS)
        cairo_matrix_transform_distance(&inverse, &tx, &ty);
    }
    cairo_matrix_init_translate(&translate, tx, ty);
    const double theta = start.rotationAngle;
    if (start.hasRotation && theta != 0.0) {
      // The order matters: turn by the angle, scale, turn back, then move. At angle 0 the turns
      // would cancel, so the plain product serves.
      step.transform = Then(Then(Then(RotationAbout(theta, start.rotationPoint), scale),
                                 RotationAbout(-theta, start.rotationPoint)),
                            translate);
    } else {
      step.transform = Then(scale, translate);
    }
  } else {
    cairo_matrix_init_translate(&translate, tx, ty);
    step.transform = Then(scale, translate);
  }

  if (edges.rotate) {
    double angle = YGAngleBetweenPoints(mouse, start.rotationPoint);
    // Shift drops the remainder towards zero instead of rounding to the nearest step: 59 becomes
    // 45 and -52 becomes -45.
    if (shiftDown) angle -= std::fmod(angle, 15.0);
    step.angle = angle;
  }
  return step;
}

// Sends the vector (1, 1) through the matrix without its offset. The results are the scale factors
// only when the matrix neither turns nor skews; a turn by 90 degrees gives -1 and 1.
void CanvasScaleFactors(const cairo_matrix_t& transform, double& sx, double& sy) {
  sx = 1.0;
  sy = 1.0;
  cairo_matrix_transform_distance(&transform, &sx, &sy);
}
