#pragma once
// KelvoContainer: groups objects under one transform: an offset, a rotation
// about a point and a scale about the origin, optionally clipped to the
// outline of its first child, which is then not drawn. A child's point p
// lands at the rotation of (offset + scale · p) about the rotation point; a
// positive angle turns clockwise on screen.
#include "vector-dashboard/KelvoObject.h"

class KelvoContainer : public KelvoObject {
 public:
  // No offset, no rotation about (50, 50), scale 1, no clipping.
  KelvoContainer();
  KelvoContainer(const KelvoContainer& other);
  KelvoContainer& operator=(const KelvoContainer& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeContainer; }
  KelvoObject* Clone() const override { return new KelvoContainer(*this); }
  // The children under the transform. A transform that is not finite or not
  // invertible (a scale of 0) draws nothing and leaves the context usable.
  void Draw(const KelvoRenderContext& context) override;
  // The union of the visible children's outlines through the transform,
  // also left as the current path; null when the container is hidden, has
  // no outlined child or an unusable transform.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The parent's cumulative transform when asked for it, then this one.
  void GetTransform(cairo_matrix_t& matrix, bool includeAncestors) const override;
  // Scales the offset by the factors, then the base behaviour; the
  // rotation and the scales stay.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, then "offset_x", "offset_y", "rotation_angle",
  // "rotation_point", "scale_x", "scale_y", "enable_clipping".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  virtual bool GetEnableClipping() const { return enableClipping_; }
  // Bakes the transform into the children's own geometry and resets it, so
  // that the picture of plain shapes stays. A transform that is not usable
  // is kept and the children are left alone: applying it would flatten or
  // destroy their geometry.
  virtual void NormalizeChildren();

  // The transform as a matrix from the identity.
  cairo_matrix_t GetContainerMatrix() const;
  // Appends the transform the children are drawn through to the context's
  // matrix; false, with the matrix unchanged, when it is not usable and
  // the children are not drawn at all.
  bool ApplyContainerTransform(cairo_t* cr) const;

  double GetOffsetX() const { return offsetX_; }
  double GetOffsetY() const { return offsetY_; }
  void SetOffset(double x, double y);
  double GetRotationAngle() const { return rotationAngle_; }
  void SetRotationAngle(double degrees);
  const YGPoint& GetRotationPoint() const { return rotationPoint_; }
  void SetRotationPoint(const YGPoint& point);
  double GetScaleX() const { return scaleX_; }
  double GetScaleY() const { return scaleY_; }
  void SetScale(double x, double y);
  void SetEnableClipping(bool enable);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  // Offset 0, no rotation, both scales exactly 1 and no clipping.
  bool IsPlain() const;

  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  double rotationAngle_ = 0.0;
  YGPoint rotationPoint_{50.0, 50.0};
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  bool enableClipping_ = false;
};
