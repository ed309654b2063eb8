#pragma once
// The designer canvas's geometry, without a window: the mapping between the
// canvas's view pixels and dashboard units, the selection's outline and
// box, the ten control boxes around it, the hit test, and the transformation
// one step of a drag makes. Everything is computed on a 1-bit surface of the
// view size set up as the dashboard is drawn, so a box is 7 × 7 pixels and
// the minimum size 10 × 10 pixels whatever the view's size and aspect.
#include <array>
#include <memory>

#include <cairo.h>

#include "nivragfex/YGGeometry.h"

class Kelvoboard;
class KelvoObject;

struct CanvasPathFree {
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using CanvasPath = std::unique_ptr<cairo_path_t, CanvasPathFree>;

// The control boxes: 0-7 the corners and edge middles (top-left, top,
// top-right, left, right, bottom-left, bottom, bottom-right), 8 the move
// handle, 9 the rotation arm; an entry is null when the box is not shown.
constexpr int kCanvasBoxCount = 10;
constexpr int kCanvasMoveBox = 8;
constexpr int kCanvasRotateBox = 9;
using CanvasControlBoxes = std::array<CanvasPath, kCanvasBoxCount>;

// The view's mapping: a cairo context on a 1-bit surface of the view size,
// scaled to the 0..100 square and set up by the dashboard's aspect ratio.
class CanvasGeometry {
 public:
  CanvasGeometry(const Kelvoboard& dashboard, int width, int height);
  ~CanvasGeometry();
  CanvasGeometry(const CanvasGeometry&) = delete;
  CanvasGeometry& operator=(const CanvasGeometry&) = delete;

  // False for a view without area: nothing is shown, hit or dragged then.
  bool Usable() const { return usable_; }
  cairo_t* Context() const { return cr_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  YGPoint ToDashboard(double x, double y) const;
  YGPoint ToDashboardDistance(double dx, double dy) const;
  YGPoint ToView(const YGPoint& point) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool usable_ = false;
};

// A dashboard point to the thousandth, as the XY window shows it and a pick
// takes it: each coordinate rounded to the nearest, and never -0.
YGPoint RoundToThousandths(const YGPoint& point);

// The canvas's Options menu as the geometry reads it.
struct CanvasOptions {
  bool highlight = true;
  bool allChildren = false;
  bool showBoxes = true;
  bool commitImmediately = false;
  bool lockAspect = true;
};

// A rectangle in dashboard units.
struct CanvasBox {
  double x = 0.0;
  double y = 0.0;
  double w = 0.0;
  double h = 0.0;
};

// What the canvas draws for the object tree's selection.
struct CanvasSelection {
  KelvoObject* object = nullptr;  // not owned; null for none or the root
  CanvasPath highlight;           // dashboard units; null: no outline drawn
  CanvasBox box;                  // all 0: no box
  bool hasRotation = false;       // a layer or container
  double rotationAngle = 0.0;
  YGPoint rotationPoint;
};

// The object the canvas works on for a tree selection: a template of a Tick
// Marks object stands for the Tick Marks object; null for none or the root.
KelvoObject* CanvasSelectedObject(KelvoObject* treeSelection);

// The outline, box and rotation data of the selection under the options.
CanvasSelection CanvasComputeSelection(const CanvasGeometry& geometry, KelvoObject* treeSelection,
                                       const CanvasOptions& options);

// The control boxes for a selection box; none for a box without area or
// with the boxes option off, and no edge-middle boxes with the aspect lock.
CanvasControlBoxes CanvasBuildControlBoxes(const CanvasGeometry& geometry, const CanvasBox& box,
                                           const CanvasOptions& options, bool hasRotation,
                                           const YGPoint& rotationPoint, double rotationAngle);

// The view pixels the selection's outline, its box and the control boxes
// cover, with a margin for the outline's width; empty when there are none.
struct CanvasPixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
CanvasPixelArea CanvasOverlayPixels(const CanvasGeometry& geometry, const CanvasSelection& selection,
                                    const CanvasControlBoxes& boxes);

// The first box (in index order) that holds the view pixel; -1 for none.
int CanvasHitTest(const CanvasGeometry& geometry, const CanvasControlBoxes& boxes, int x, int y);

// The view pixel at the centre of a box, truncated toward zero.
void CanvasBoxCentre(const CanvasGeometry& geometry, const cairo_path_t* box, int& x, int& y);

// The edges a box drags.
struct CanvasDragEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  bool move = false;
  bool rotate = false;
};
CanvasDragEdges CanvasEdgesOfBox(int box);

// A drag step's starting point: what the deltas are measured from.
struct CanvasDragStart {
  int activeBox = -1;
  int anchorX = 0;  // view pixels
  int anchorY = 0;
  CanvasBox box;
  bool hasRotation = false;
  double rotationAngle = 0.0;
  YGPoint rotationPoint;
};

struct CanvasDragStep {
  cairo_matrix_t transform;  // dashboard units, or the object's own with commit
  double angle = 0.0;        // the rotation arm's direction; the start angle when not rotating
};

// The transformation for the mouse at a view pixel. Without commit it maps
// the start outline in dashboard units (the preview); with commit it is
// for the object's ApplyTransform: the translation is expressed through
// the inverse of `objectTransform` (the selection's transform with its
// ancestors; null or not invertible: left in dashboard units) and a rotated
// container scales along its own axes.
CanvasDragStep CanvasComputeDragStep(const CanvasGeometry& geometry, const CanvasDragStart& start, int x, int y,
                                     bool commit, bool lockAspect, bool shiftDown,
                                     const cairo_matrix_t* objectTransform);

// The factors ApplyTransform takes with a transformation: the distance
// (1, 1) mapped through it.
void CanvasScaleFactors(const cairo_matrix_t& transform, double& sx, double& sy);
