#pragma once
// KelvoTickMarks: the scale of a gauge. It has no drawing style of its own:
// each tick is its first Line child drawn along the tick's segment, each
// label its first Text child drawn at the label point with the label's value
// and rotation, so those two children style the whole scale. The children
// are never drawn in their own right.
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoTickLayout.h"

class KelvoTickMarks : public KelvoObject {
 public:
  KelvoTickMarks() = default;
  KelvoTickMarks(const KelvoTickMarks& other) = default;
  KelvoTickMarks& operator=(const KelvoTickMarks& other);

  uint32_t GetTypeCode() const override { return kKelvoTypeTickMarks; }
  KelvoObject* Clone() const override { return new KelvoTickMarks(*this); }
  // The ticks and labels, then clean.
  void Draw(const KelvoRenderContext& context) override;
  // Every tick's and label's outline in one path; null when there is none.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;
  // The centre and the line's ends through the matrix, the horizontal radius
  // by sx and the vertical one by sy, every length and label distance by
  // their mean, then the base behaviour.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, then "tick_marks_type", "tick_count", "skip_tick_list",
  // "show_tick_labels", "label_start_range", "label_end_range",
  // "label_start_rotation", "label_end_rotation", "circular_direction",
  // "circular_center_point", "circular_horz_radius", "circular_vert_radius",
  // "circular_angle", "circular_sweep", "circular_length",
  // "circular_label_position", "straight_direction", "straight_start_point",
  // "straight_end_point", "straight_length", "straight_label_position".
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  // The first Line child when it is visible; null otherwise, even when a
  // later Line is visible.
  KelvoObject* FindTickLine() const;
  // The first Text child when it is visible; null otherwise.
  KelvoObject* FindTickLabel() const;

  const KelvoTickScale& GetScale() const { return scale_; }
  void SetScale(const KelvoTickScale& scale);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;

 private:
  KelvoTickScale scale_;
};
