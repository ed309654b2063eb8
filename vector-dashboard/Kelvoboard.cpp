/*
 * Holds the root object of a dashboard and turns its layers into pixels through one cache per
 * layer. Each cache builds on the one below, so Render refreshes the caches from the lowest stale
 * layer upward and then paints only that of the topmost visible layer. With change tracking on,
 * the changed area is gathered first and limits the redraw; GetChangedArea gathers the same area
 * for a host, and Render uses it and drops it. The setters mark the board dirty, which makes the
 * next Render draw the layers anew.
 */
#include "vector-dashboard/Kelvoboard.h"

#include <vector>

#include "foundation/YNumberText.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YTime.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGCairoGuard.h"
#include "nivragfex/YGPath.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoSheetExchange.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoXml.h"

namespace {

const char kOpenPassword[] = "open_password";
const char kEditPassword[] = "edit_password";
const char kBackgroundColor[] = "background_color";
const char kMaintainAspectRatio[] = "maintain_aspect_ratio";
const char kAspectRatioX[] = "aspect_ratio_x";
const char kAspectRatioY[] = "aspect_ratio_y";

// Zoom factors within this many units in the last place count as equal.
const int64_t kZoomUlps = 2;

bool SameZoom(double a, double b) { return YDoubleNearlyEqual(a, b, kZoomUlps); }

KelvoLayer* NewLayer(const char* description) {
  KelvoLayer* layer = new KelvoLayer;
  // The translated text itself is stored, so a layer keeps the name it got at creation when
  // another translation function is installed later.
  layer->SetDescription(Kelvo_TranslateText(description));
  return layer;
}

// The child as a layer the render pass draws; null for a hidden child or
// one that is not a layer.
KelvoLayer* DrawnLayer(KelvoObject* child) {
  KelvoLayer* layer = dynamic_cast<KelvoLayer*>(child);
  return layer && layer->IsVisible(false) ? layer : nullptr;
}

// A password read from a file in its stored form: a hash stays as it is, a
// clear text (older files) becomes its hash. Should no hash be made, the
// clear text is kept so that the file still opens.
YString StoredPassword(const char* text) {
  const YString read(text);
  YString stored;
  // A hash must not be hashed again, or loading a saved file would change its password; hence the
  // test for the stored form comes first.
  if (YPasswordIsStored(read) || !YPasswordHash(read.c_str(), stored)) return read;
  return stored;
}

}  // namespace

Kelvoboard::Kelvoboard() {
  AddChild(NewLayer(KELVO_TRANSLATABLE("Background")));
  AddChild(NewLayer(KELVO_TRANSLATABLE("Foreground")));
}

// Pending changes, tracking, the cached view size and the render time are left to their initial
// values. The pending region above all must not be shared: each board destroys its own, so a
// copied pointer would be freed twice.
Kelvoboard::Kelvoboard(const Kelvoboard& other)
    : KelvoObject(other),
      openPassword_(other.openPassword_),
      editPassword_(other.editPassword_),
      backgroundColor_(other.backgroundColor_),
      maintainAspectRatio_(other.maintainAspectRatio_),
      aspectRatioX_(other.aspectRatioX_),
      aspectRatioY_(other.aspectRatioY_),
      zoomFactor_(other.zoomFactor_),
      zoomScaleX_(other.zoomScaleX_),
      zoomScaleY_(other.zoomScaleY_),
      zoomTranslationX_(other.zoomTranslationX_),
      zoomTranslationY_(other.zoomTranslationY_) {}

Kelvoboard::~Kelvoboard() {
  if (pendingArea_) cairo_region_destroy(pendingArea_);
}

Kelvoboard& Kelvoboard::operator=(const Kelvoboard& other) {
  if (this == &other) return *this;
  // The pending region describes the old content and is dropped. Tracking does not carry over from
  // either board; a host that wants it must switch it on again after an assignment.
  trackChanges_ = false;
  ClearChanges();
  openPassword_ = other.openPassword_;
  editPassword_ = other.editPassword_;
  backgroundColor_ = other.backgroundColor_;
  maintainAspectRatio_ = other.maintainAspectRatio_;
  aspectRatioX_ = other.aspectRatioX_;
  aspectRatioY_ = other.aspectRatioY_;
  zoomFactor_ = other.zoomFactor_;
  zoomScaleX_ = other.zoomScaleX_;
  zoomScaleY_ = other.zoomScaleY_;
  zoomTranslationX_ = other.zoomTranslationX_;
  zoomTranslationY_ = other.zoomTranslationY_;
  // No view has a width of -1, so the next Render sees a changed size, derives the zoom afresh and
  // draws everything.
  cachedViewWidth_ = -1.0;
  cachedViewHeight_ = -1.0;
  renderTime_ = 0;
  KelvoObject::operator=(other);
  return *this;
}

void Kelvoboard::WriteXml(YXmlNode properties) const {
  KelvoObject::WriteXml(properties);
  YXmlSetChildText(properties, kOpenPassword, openPassword_.c_str());
  YXmlSetChildText(properties, kEditPassword, editPassword_.c_str());
  KelvoXmlWriteColor(properties, kBackgroundColor, backgroundColor_);
  YXmlSetChildBool(properties, kMaintainAspectRatio, maintainAspectRatio_);
  YXmlSetChildDouble(properties, kAspectRatioX, aspectRatioX_);
  YXmlSetChildDouble(properties, kAspectRatioY, aspectRatioY_);
}

bool Kelvoboard::ReadXml(YXmlDocument& document, YXmlNode properties) {
  // The values below are read even when the base part was not whole; that part alone decides the
  // result.
  const bool whole = KelvoObject::ReadXml(document, properties);
  openPassword_ = StoredPassword(document.GetChildText(properties, kOpenPassword));
  editPassword_ = StoredPassword(document.GetChildText(properties, kEditPassword));
  backgroundColor_ = KelvoXmlReadColor(document, properties, kBackgroundColor);
  maintainAspectRatio_ = document.GetChildBool(properties, kMaintainAspectRatio);
  aspectRatioX_ = KelvoXmlReadDouble(document, properties, kAspectRatioX);
  aspectRatioY_ = KelvoXmlReadDouble(document, properties, kAspectRatioY);
  // Both sides are reset together, since one leftover side would make an arbitrary ratio: 0 to 9
  // becomes 1 to 1, as does a file without the two values.
  if (aspectRatioX_ == 0.0 || aspectRatioY_ == 0.0) {
    aspectRatioX_ = 1.0;
    aspectRatioY_ = 1.0;
  }
  return whole;
}

void Kelvoboard::Render(cairo_t* cr, int width, int height) {
  if (!cr || width <= 0 || height <= 0 || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
  const KelvoRenderContext context{cr, width, height};
  KelvoLayer* top = nullptr;
  for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    // Later children lie above earlier ones, so the last visible layer is the top one.
    if (KelvoLayer* layer = DrawnLayer(child)) top = layer;
  }
  cairo_save(cr);
  // Without a visible layer there is no cache to paint, so the view is filled with the background
  // colour, made opaque.
  if (!top) {
    YGColor background = backgroundColor_;
    background.SetAlpha(255);
    background.SetSource(cr);
    cairo_paint(cr);
  }
  // DeriveZoom also stores the size, so this runs once for each new size, and again after
  // SetZoomFactor, which resets it. An area gathered for the old size means nothing in the new
  // one, hence the whole redraw.
  if (double(width) != cachedViewWidth_ || double(height) != cachedViewHeight_) {
    DeriveZoom(width, height);
    pendingWhole_ = true;
  }
  if (IsDirty() || NeedsRedraw(context)) {
    const int64_t start = YTimeGetMonotonicMs();
    // Has to come before DrawLayers: it asks the caches which layers are stale, and drawing brings
    // them up to date.
    const bool partial = CollectChanges(context);
    DrawLayers(context, partial ? pendingArea_ : nullptr);
    if (!partial) {
      // Every layer was drawn whole: changes of their own are mended.
      for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (KelvoLayer* layer = dynamic_cast<KelvoLayer*>(child)) layer->ForgetOwnChange();
      }
    }
    // Cleared only after the drawing, because CollectChanges and DrawLayers both read the flag,
    // the latter to choose its first layer.
    KelvoObject::SetDirty(false);
    renderTime_ = uint64_t(YTimeGetMonotonicMs() - start);
  }
  // Runs even when nothing was redrawn. A host that wants the changed area must therefore ask
  // GetChangedArea before it calls Render.
  ClearChanges();
  if (top) top->GetCache().Blit(context);
  cairo_restore(cr);
}

void Kelvoboard::RenderToDC(cairo_t* cr, int width, int height) {
  if (!cr) return;
  cairo_save(cr);
  Render(cr, width, height);
  cairo_restore(cr);
}

// Hidden layers are left out, so a change inside one causes no redraw by itself.
bool Kelvoboard::NeedsRedraw(const KelvoRenderContext& context) const {
  for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    const KelvoLayer* layer = DrawnLayer(child);
    if (layer && layer->GetCache().IsStale(context, *layer)) return true;
  }
  return false;
}

void Kelvoboard::DrawLayers(const KelvoRenderContext& context, const cairo_region_t* area) {
  KelvoObject* first = nullptr;
  // A dirty board starts at its first child, whatever the state of the caches, and passes the
  // dirty flag on to it.
  if (IsDirty()) {
    first = GetFirstChild();
    if (first) first->SetDirty(true);
  } else {
    // Finds the lowest stale layer. With a fresh layer, a stale one and another fresh one from
    // bottom to top, the loop stops at the second; the second and third are then drawn, since the
    // third holds the picture of the second.
    for (KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
      KelvoLayer* layer = DrawnLayer(child);
      if (!layer) continue;
      first = layer;
      if (layer->GetCache().IsStale(context, *layer)) break;
    }
  }
  for (KelvoObject* child = first; child; child = child->GetNextSibling()) {
    if (KelvoLayer* layer = DrawnLayer(child)) {
      layer->GetCache().RenderLayer(context, *layer, area, trackChanges_);
    } else {
      // Nothing is drawn for a hidden child or one that is not a layer, but its flag is cleared so
      // that it does not stay set after the pass.
      child->SetDirty(false);
    }
  }
}

void Kelvoboard::SetTrackChanges(bool track) {
  if (track == trackChanges_) return;
  trackChanges_ = track;
  // The caches were drawn under the other setting, so switching in either direction rules out a
  // partial redraw until Render has cleared the flag.
  pendingWhole_ = true;
}

// The caller owns the returned region and must destroy it. Every path returns a new one; the
// pending area is copied because Render still needs it.
cairo_region_t* Kelvoboard::GetChangedArea(int width, int height) {
  if (width <= 0 || height <= 0) return cairo_region_create();
  const KelvoRenderContext context{nullptr, width, height};
  const bool sameView = double(width) == cachedViewWidth_ && double(height) == cachedViewHeight_;
  if (sameView && !IsDirty() && !NeedsRedraw(context)) return cairo_region_create();
  // For a new size the whole view is reported without asking the layers, which matches what Render
  // will do with that size.
  if (!sameView || !CollectChanges(context)) {
    const cairo_rectangle_int_t view{0, 0, width, height};
    return cairo_region_create_rectangle(&view);
  }
  return cairo_region_copy(pendingArea_);
}

// Returns true when pendingArea_ covers the changes, false when the whole view must be drawn. Once
// false it stays false until ClearChanges. Repeated calls add to the same region, so asking for
// the area before a Render loses nothing.
bool Kelvoboard::CollectChanges(const KelvoRenderContext& context) {
  if (!trackChanges_ || IsDirty()) pendingWhole_ = true;
  if (pendingWhole_) return false;
  if (!pendingArea_) pendingArea_ = cairo_region_create();
  for (KelvoObject* child = GetFirstChild(); child && !pendingWhole_; child = child->GetNextSibling()) {
    KelvoLayer* layer = dynamic_cast<KelvoLayer*>(child);
    if (!layer) continue;
    // A layer hidden or shown, moved or emptied changes what the caches
    // above it hold everywhere.
    if (layer->ChangedItself()) {
      pendingWhole_ = true;
    } else if (DrawnLayer(layer) && layer->GetCache().IsStale(context, *layer)) {
      // A cache that returns false gives up the partial redraw for the whole board, which also
      // ends the loop.
      pendingWhole_ = !layer->GetCache().AddChangedArea(context, *layer, pendingArea_);
    }
  }
  return !pendingWhole_;
}

void Kelvoboard::ClearChanges() {
  if (pendingArea_) cairo_region_destroy(pendingArea_);
  pendingArea_ = nullptr;
  pendingWhole_ = false;
}

bool Kelvoboard::GetAspectMatrix(double viewWidth, double viewHeight, cairo_matrix_t& matrix) const {
  if (!maintainAspectRatio_ || aspectRatioX_ == 0.0 || aspectRatioY_ == 0.0) return false;
  // How much wider the content is, relative to its height, than the view.
  const double r = (aspectRatioX_ / aspectRatioY_) / (viewWidth / viewHeight);
  // A view of height 0 gives r = 0, and a ratio with one negative side gives a negative r; either
  // returns false before the matrix is set.
  if (!YGAllPositive(r)) return false;
  // Coordinates run from 0 to 100 both ways. A 16 to 9 board in a square view has r = 1.78: full
  // width, height scaled by 0.5625, moved down by 21.875. A 1 to 1 board in a 200 by 100 view has
  // r = 0.5: width halved, moved right by 25.
  if (r > 1.0) {
    cairo_matrix_init_translate(&matrix, 0.0, (1.0 - 1.0 / r) * 100.0 * 0.5);
    cairo_matrix_scale(&matrix, 1.0, 1.0 / r);
  } else {
    cairo_matrix_init_translate(&matrix, (1.0 - r) * 100.0 * 0.5, 0.0);
    cairo_matrix_scale(&matrix, r, 1.0);
  }
  return YGMatrixUsable(matrix);
}

void Kelvoboard::ApplyAspectRatio(cairo_t* cr, double viewWidth, double viewHeight) const {
  cairo_matrix_t matrix;
  if (cr && GetAspectMatrix(viewWidth, viewHeight, matrix)) YGTransformIfInvertible(cr, matrix);
}

void Kelvoboard::ApplyZoomTransform(cairo_t* cr) const {
  if (!cr) return;
  cairo_matrix_t matrix;
  // Cairo applies the scale set last to a point first, so a coordinate p lands at p * scale +
  // translation. DeriveZoom computes its translations for this order; swapping the two calls would
  // scale them as well.
  cairo_matrix_init_translate(&matrix, zoomTranslationX_, zoomTranslationY_);
  cairo_matrix_scale(&matrix, zoomScaleX_, zoomScaleY_);
  YGTransformIfInvertible(cr, matrix);
}

// Maps a view pixel to 0 to 100 within the area the aspect ratio leaves for the content; pixels
// beside that area give values below 0 or above 100. The zoom takes no part. For a 1 to 1 board in
// a 200 by 100 view at the origin the area spans pixels 50 to 150, so x = 100 gives 50.
YGPoint Kelvoboard::ViewToDashboard(int x, int y, int left, int top, int width, int height) const {
  double l = left;
  double t = top;
  double w = width;
  double h = height;
  cairo_matrix_t aspect;
  if (width > 0 && height > 0 && GetAspectMatrix(w, h, aspect)) {
    cairo_matrix_t view;
    cairo_matrix_init_scale(&view, w * 0.01, h * 0.01);
    cairo_matrix_t matrix;
    // The aspect matrix acts first, within the 0 to 100 range, and the view matrix then turns the
    // result into pixels.
    cairo_matrix_multiply(&matrix, &aspect, &view);
    double x1 = 0.0, y1 = 0.0, x2 = 100.0, y2 = 100.0;
    cairo_matrix_transform_point(&matrix, &x1, &y1);
    cairo_matrix_transform_point(&matrix, &x2, &y2);
    l = left + int(x1);
    t = top + int(y1);
    w = int(x2) - int(x1);
    h = int(y2) - int(y1);
  }
  // A very narrow area can shrink to no whole pixel, and the division below would then be by zero.
  if (w <= 0.0 || h <= 0.0) return YGPoint(0.0, 0.0);
  return YGPoint((x - l) / w * 100.0, (y - t) / h * 100.0);
}

void Kelvoboard::SetZoomFactor(double zoom) {
  if (SameZoom(zoom, zoomFactor_)) return;
  zoomFactor_ = zoom;
  // The real view size is not known here, so the zoom is derived for a 1 by 1 view for now. This
  // call stores that size, so the reset to -1 has to follow it; the next Render then derives the
  // zoom for the true size.
  DeriveZoom(1.0, 1.0);
  cachedViewWidth_ = -1.0;
  cachedViewHeight_ = -1.0;
  SetDirty(true);
}

void Kelvoboard::DeriveZoom(double viewWidth, double viewHeight) {
  double scale = 1.0;
  double tx = 0.0;
  double ty = 0.0;
  // Factor 0 stands for fitting the content into the view and factor 1 for no zoom. Any other
  // factor scales about the middle: factor 2 gives a translation of -50, and 50 * 2 - 50 leaves
  // the centre at 50.
  if (SameZoom(zoomFactor_, 0.0)) {
    // Content without an extent keeps zoom 1.
    if (!FitContent(viewWidth, viewHeight, scale, tx, ty)) {
      // FitContent may have stored its results before it failed, so they are put back.
      scale = 1.0;
      tx = ty = 0.0;
    }
  } else if (!SameZoom(zoomFactor_, 1.0)) {
    scale = zoomFactor_;
    tx = ty = (100.0 - 100.0 * zoomFactor_) * 0.5;
  }
  zoomScaleX_ = zoomScaleY_ = scale;
  zoomTranslationX_ = tx;
  zoomTranslationY_ = ty;
  cachedViewWidth_ = viewWidth;
  cachedViewHeight_ = viewHeight;
}

bool Kelvoboard::FitContent(double viewWidth, double viewHeight, double& scale, double& tx, double& ty) const {
  cairo_matrix_t aspect;
  if (!GetAspectMatrix(viewWidth, viewHeight, aspect)) cairo_matrix_init_identity(&aspect);
  // Only paths are built on the scratch surface, never drawn.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A1, 100, 100);
  cairo_t* cr = cairo_create(scratch);
  const KelvoRenderContext context{cr, 100, 100};
  std::vector<cairo_path_t*> regions;
  // The regions are collected before the joint path is built, because GetRegion is handed the same
  // cairo context and may use its current path; the path is then started anew.
  for (const KelvoObject* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    if (cairo_path_t* region = child->GetRegion(context)) regions.push_back(region);
  }
  cairo_new_path(cr);
  for (cairo_path_t* region : regions) {
    // Measured with the aspect ratio applied, so that the fit suits the content as it appears in
    // the view.
    YGPathTransform(region, aspect);
    cairo_append_path(cr, region);
    // Each region is owned here, and appending copies it, so it can be freed at once.
    cairo_path_destroy(region);
  }
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  // The status has to be read before the context is destroyed; after an error the extents mean
  // nothing.
  const bool usable = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  const double w = x2 - x1;
  const double h = y2 - y1;
  // A straight horizontal or vertical line has one extent of 0 and can still be fitted; only
  // content without either extent is refused.
  if (regions.empty() || !usable || !YGAllFinite(x1, y1, w, h) || (w <= 0.0 && h <= 0.0)) return false;
  // The longer side fills the 100 units and the other is centred. Content from (10, 20) to (60,
  // 40) gives f = 2, tx = 0 - 20 = -20 and ty = 30 - 40 = -10, so its centre (35, 30) lands on
  // (50, 50).
  const double f = w > h ? 100.0 / w : 100.0 / h;
  if (!YGAllPositive(f)) return false;
  scale = f;
  tx = (100.0 - f * w) * 0.5 - x1 * f;
  ty = (100.0 - f * h) * 0.5 - y1 * f;
  return YGAllFinite(tx, ty);
}

void Kelvoboard::SetMaintainAspectRatio(bool maintain) {
  maintainAspectRatio_ = maintain;
  SetDirty(true);
}

void Kelvoboard::SetAspectRatio(double x, double y) {
  aspectRatioX_ = x;
  aspectRatioY_ = y;
  SetDirty(true);
}

void Kelvoboard::SetBackgroundColor(const YGColor& color) {
  backgroundColor_ = color;
  SetDirty(true);
}

bool Kelvoboard::SetOpenPassword(const YString& password) {
  YString stored;
  // If no hash can be made, the old password stays in force and the board is not marked dirty.
  // SetEditPassword behaves the same way.
  if (!YPasswordHash(password.c_str(), stored)) return false;
  openPassword_ = stored;
  SetDirty(true);
  return true;
}

bool Kelvoboard::SetEditPassword(const YString& password) {
  YString stored;
  if (!YPasswordHash(password.c_str(), stored)) return false;
  editPassword_ = stored;
  SetDirty(true);
  return true;
}

void Kelvoboard::ExchangeRows(KelvoSheetExchange& exchange) {
  KelvoObject::ExchangeRows(exchange);
  // The password rows show the stored hashes; a row left as it is keeps its
  // hash, and any other text is a new password, stored hashed.
  YString openPassword = openPassword_;
  YString editPassword = editPassword_;
  exchange.Category(KELVO_TRANSLATABLE("Dashboard"));
  exchange.MaskedText("Dashboard_OpenPassword", KELVO_TRANSLATABLE("Open Password"), openPassword);
  exchange.MaskedText("Dashboard_EditPassword", KELVO_TRANSLATABLE("Edit Password"), editPassword);
  exchange.Colour("Dashboard_BackgroundColor", KELVO_TRANSLATABLE("Background Color"), backgroundColor_);
  exchange.Bool("Dashboard_MaintainAspectRatio", KELVO_TRANSLATABLE("Maintain Aspect Ratio"), maintainAspectRatio_);
  exchange.Float("Dashboard_AspectRatioX", KELVO_TRANSLATABLE("Aspect Ratio X"), aspectRatioX_);
  exchange.Float("Dashboard_AspectRatioY", KELVO_TRANSLATABLE("Aspect Ratio Y"), aspectRatioY_);
  // The other rows work on the members directly. The passwords go through local copies, so that a
  // typed text reaches a member only after hashing, and only when the sheet is being applied.
  if (!exchange.Applying()) return;
  if (openPassword != openPassword_) SetOpenPassword(openPassword);
  if (editPassword != editPassword_) SetEditPassword(editPassword);
}
