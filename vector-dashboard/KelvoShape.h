#pragma once
// KelvoShape: what the shape objects share. A shape builds its outline as
// the current path, fills it with its brush, strokes it with its pen and then
// draws any children it was given over it. In the dashboard file its pen and
// brush are the elements "<prefix>_pen" and "<prefix>_brush" after its own
// keys.
#include "vector-dashboard/KelvoObject.h"

class KelvoShape : public KelvoObject {
 public:
  // Outline, fill, stroke, the visible children, then clean. Without an
  // outline nothing is filled or stroked; the children are drawn either way.
  void Draw(const KelvoRenderContext& context) override;
  // Starts a new path, builds the outline and returns a copy of it, leaving
  // the outline as the current path; null when the shape has no outline.
  cairo_path_t* GetRegion(const KelvoRenderContext& context) const override;

 protected:
  KelvoShape() = default;
  KelvoShape(const KelvoShape&) = default;
  KelvoShape& operator=(const KelvoShape&) = default;

  // Appends the outline to the current path; nothing when the shape has none
  // (or its values are not finite numbers).
  virtual void AppendOutline(cairo_t* cr) const = 0;

  // Fills and strokes the current path when it has any element, then draws
  // the visible children and clears the dirty flag.
  void PaintCurrentPath(const KelvoRenderContext& context);
  // A copy of the current path; null when it is empty or cairo could not
  // copy it.
  static cairo_path_t* CopyCurrentPath(cairo_t* cr);

  void WriteStyle(YXmlNode properties, const char* prefix) const;
  // False when a dash or stop list was cut.
  bool ReadStyle(YXmlDocument& document, YXmlNode properties, const char* prefix);
};
