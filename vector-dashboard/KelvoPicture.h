#pragma once
// KelvoPicture: a raster image held in the object (and in the dashboard
// file), scaled to fill a rectangle without keeping its aspect. A picture
// without an image draws a white placeholder with a red dashed outline so
// that it can be seen and selected in the designer. The inherited pen and
// brush are not used.
#include "nivragfex/YGImage.h"
#include "vector-dashboard/KelvoObject.h"

class KelvoPicture : public KelvoObject {
 public:
  // Centre (30, 30), size 20 × 20, no image, opaque.
  KelvoPicture() = default;
  KelvoPicture(const KelvoPicture& other) = default;
  KelvoPicture& operator=(const KelvoPicture& other);

  uint32_t GetTypeCode() const override { return kKelvoTypePicture; }
  KelvoObject* Clone() const override { return new KelvoPicture(*this); }
  // The image (with the opacity held to 0..255) or the placeholder, then
  // the visible children. A rectangle whose size or centre is not a finite
  // number, or an image in a rectangle of width or height 0, draws nothing
  // of its own.
  void Draw(const KelvoRenderContext& context) override;
  // The rectangle, with or without an image.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The centre through the matrix, the width by sx and the height by sy,
  // then the base behaviour.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, then "center_point", "width_and_height", "picture_image"
  // (only for an image) and "opacity".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const YGPoint& GetCentre() const { return centre_; }
  void SetCentre(const YGPoint& centre);
  const YGSize& GetSize() const { return size_; }
  void SetSize(const YGSize& size);
  const YGImage& GetImage() const { return image_; }
  void SetImage(const YGImage& image);
  int32_t GetOpacity() const { return opacity_; }
  void SetOpacity(int32_t opacity);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  bool HasImage() const { return image_.GetWidth() != 0 && image_.GetHeight() != 0; }
  // Appends the closed rectangle to the current path.
  void AppendRectangle(cairo_t* cr) const;
  void PaintImage(cairo_t* cr);
  void DrawPlaceholder(const KelvoRenderContext& context) const;

  YGPoint centre_{30.0, 30.0};
  YGSize size_{20.0, 20.0};
  // Kept in cairo's pixel format once drawn, so that later draws convert
  // nothing; the file writer converts it back. Either way the picture is
  // the same, so const operations may convert it.
  mutable YGImage image_;
  int32_t opacity_ = 255;
};
