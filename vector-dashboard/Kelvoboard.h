#pragma once
// Kelvoboard: the root of a vector dashboard. It holds the settings of the
// whole dashboard (passwords, background colour, aspect ratio, zoom) and
// runs the render pass: the dashboard's 0..100 square is mapped onto a view
// of any pixel size, keeping the content's aspect ratio when asked, zoomed
// or fitted, and drawn through one cache per layer so that only the layers
// that changed, and those above them, are drawn again.
//
// Its children are layers (KelvoLayer); a new root has two, "Background"
// and "Foreground".
//
// A host that repaints only what changed turns change tracking on: the
// layer caches then keep where each of their objects was drawn, the root
// tells the pixels the next render changes, and that render draws the
// caches again over those pixels only.
#include <cstdint>

#include "nivragfex/YGColor.h"
#include "vector-dashboard/KelvoObject.h"

class KelvoLayer;

class Kelvoboard : public KelvoObject {
 public:
  // Grey opaque background, aspect 1:1 not kept, zoom 1, and the two layers.
  Kelvoboard();
  // Clones of the source's children only; the render time and the view size
  // of the zoom are forgotten.
  Kelvoboard(const Kelvoboard& other);
  Kelvoboard& operator=(const Kelvoboard& other);
  ~Kelvoboard() override;

  uint32_t GetTypeCode() const override { return kKelvoTypeDashboard; }
  KelvoObject* Clone() const override { return new Kelvoboard(*this); }
  // The base keys, then "open_password", "edit_password",
  // "background_color", "maintain_aspect_ratio", "aspect_ratio_x",
  // "aspect_ratio_y". A file with either aspect value 0 reads as 1:1. A
  // password that an older file holds in clear text is read as its hash.
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  // Draws the dashboard over the whole target of the size in pixels; a size
  // of 0 (or below) or a context in its error state draws nothing.
  virtual void Render(cairo_t* cr, int width, int height);
  // The same on the drawable of a window or bitmap, given as the cairo
  // context the caller made on it.
  virtual void RenderToDC(cairo_t* cr, int width, int height);

  // Appends the aspect transform for a view of the size to the context's
  // matrix; nothing when the aspect is not kept, either value is 0 or the
  // ratio is not a positive finite number.
  void ApplyAspectRatio(cairo_t* cr, double viewWidth, double viewHeight) const;
  // Translates by the zoom translation, then scales by the zoom scale;
  // nothing when that would leave the context unusable.
  void ApplyZoomTransform(cairo_t* cr) const;
  // Dashboard coordinates of a view pixel inside the view rectangle, with
  // the aspect transform and without the zoom; (0, 0) for a rectangle of no
  // size.
  YGPoint ViewToDashboard(int x, int y, int left, int top, int width, int height) const;

  // 1 is 100 %, 0 fits the content into the view. The same factor again
  // changes nothing; another marks the dashboard dirty.
  void SetZoomFactor(double zoom);
  double GetZoomFactor() const { return zoomFactor_; }
  // The zoom transform last derived.
  double GetZoomScaleX() const { return zoomScaleX_; }
  double GetZoomScaleY() const { return zoomScaleY_; }
  double GetZoomTranslationX() const { return zoomTranslationX_; }
  double GetZoomTranslationY() const { return zoomTranslationY_; }

  bool GetMaintainAspectRatio() const { return maintainAspectRatio_; }
  void SetMaintainAspectRatio(bool maintain);
  double GetAspectRatioX() const { return aspectRatioX_; }
  double GetAspectRatioY() const { return aspectRatioY_; }
  // A value of 0 is kept: the aspect is then ignored.
  void SetAspectRatio(double x, double y);
  YGColor GetBackgroundColor() const { return backgroundColor_; }
  // Grey, opaque: also the base of layers drawn without a root.
  static YGColor DefaultBackgroundColor() { return YGColor(128, 128, 128, 255); }
  void SetBackgroundColor(const YGColor& color);
  // The passwords are held and written only as salted hashes
  // (YPasswordHash): the getters give the stored form, empty for none, and
  // an entry is checked with YPasswordMatches. The setters take the clear
  // password and keep its hash; false (nothing changed) when no hash could
  // be made.
  const YString& GetOpenPassword() const { return openPassword_; }
  bool SetOpenPassword(const YString& password);
  const YString& GetEditPassword() const { return editPassword_; }
  bool SetEditPassword(const YString& password);
  // Off for a new root and for a copy.
  void SetTrackChanges(bool track);
  // The pixels of a view of the size that the next render changes, as a
  // new region the caller destroys: empty when nothing changed; with
  // tracking the old and the new places of the changed objects, grown for
  // antialiasing; the whole view without tracking, at another size than the
  // last render's, or after a change of the dashboard or of a layer itself.
  // Asking measures the changed objects, so that changes between two
  // renders add up.
  cairo_region_t* GetChangedArea(int width, int height);

  // Milliseconds of the last redraw of stale layers.
  uint64_t GetRenderTime() const { return renderTime_; }

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  // The aspect transform for the view size as a matrix; false when there is
  // none.
  bool GetAspectMatrix(double viewWidth, double viewHeight, cairo_matrix_t& matrix) const;
  // The zoom transform for the view size, remembering the size.
  void DeriveZoom(double viewWidth, double viewHeight);
  // The scale and translation that fit the visible content into the square;
  // false when the content has no extent.
  bool FitContent(double viewWidth, double viewHeight, double& scale, double& tx, double& ty) const;
  // Whether any visible layer is dirty or has a stale cache.
  bool NeedsRedraw(const KelvoRenderContext& context) const;
  // Redraws the caches from the first layer that needs it to the last,
  // inside the area only when there is one.
  void DrawLayers(const KelvoRenderContext& context, const cairo_region_t* area);
  // Adds the places changed since the last look to the pending area; false
  // when the next render must redraw the whole view.
  bool CollectChanges(const KelvoRenderContext& context);
  // Forgets the pending area after a render.
  void ClearChanges();

  YString openPassword_;
  YString editPassword_;
  YGColor backgroundColor_ = DefaultBackgroundColor();
  bool maintainAspectRatio_ = false;
  double aspectRatioX_ = 1.0;
  double aspectRatioY_ = 1.0;
  double zoomFactor_ = 1.0;
  double zoomScaleX_ = 1.0;
  double zoomScaleY_ = 1.0;
  double zoomTranslationX_ = 0.0;
  double zoomTranslationY_ = 0.0;
  double cachedViewWidth_ = -1.0;
  double cachedViewHeight_ = -1.0;
  uint64_t renderTime_ = 0;
  bool trackChanges_ = false;
  // The places changed since the last render; null when none were added.
  cairo_region_t* pendingArea_ = nullptr;
  // A whole redraw is due whatever the pending area holds.
  bool pendingWhole_ = false;
};
