/*
 * Paints a shape and copies out its region from one outline, which the derived type appends to
 * cairo's current path. Draw and GetRegion both clear that path before asking for the outline, and
 * a missing current point then means that there is nothing to paint or copy.
 */
#include "vector-dashboard/KelvoShape.h"

#include "foundation/YString.h"

namespace {

YString Key(const char* prefix, const char* suffix) {
  YString key(prefix);
  key.Append(suffix);
  return key;
}

// Whether the path built so far has any element.
bool HasOutline(cairo_t* cr) { return cairo_has_current_point(cr); }

}  // namespace

void KelvoShape::Draw(const KelvoRenderContext& context) {
  if (context.cr) {
    cairo_new_path(context.cr);
    AppendOutline(context.cr);
  }
  PaintCurrentPath(context);
}

cairo_path_t* KelvoShape::GetRegion(const KelvoRenderContext& context) const {
  if (!context.cr) return nullptr;
  cairo_new_path(context.cr);
  AppendOutline(context.cr);
  return CopyCurrentPath(context.cr);
}

void KelvoShape::PaintCurrentPath(const KelvoRenderContext& context) {
  if (context.cr && HasOutline(context.cr)) {
    GetBrush().Fill(context);
    GetPen().Stroke(context);
  }
  DrawChildren(context, false);
  SetDirty(false);
}

cairo_path_t* KelvoShape::CopyCurrentPath(cairo_t* cr) {
  if (!HasOutline(cr)) return nullptr;
  cairo_path_t* path = cairo_copy_path(cr);
  // On failure cairo still hands back a path object, with the error in its status, and that object
  // has to be destroyed too. A path that is returned belongs to the caller.
  if (path->status != CAIRO_STATUS_SUCCESS) {
    cairo_path_destroy(path);
    return nullptr;
  }
  return path;
}

void KelvoShape::WriteStyle(YXmlNode properties, const char* prefix) const {
  GetPen().WriteXml(properties, Key(prefix, "_pen").c_str());
  GetBrush().WriteXml(properties, Key(prefix, "_brush").c_str());
}

bool KelvoShape::ReadStyle(YXmlDocument& document, YXmlNode properties, const char* prefix) {
  const bool penWhole = GetPen().ReadXml(document, properties, Key(prefix, "_pen").c_str());
  // Read before the results are combined, so a cut dash list in the pen does not leave the brush
  // unread.
  const bool brushWhole = GetBrush().ReadXml(document, properties, Key(prefix, "_brush").c_str());
  return penWhole && brushWhole;
}
