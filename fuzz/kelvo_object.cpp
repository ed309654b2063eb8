// Vector dashboard objects read from a file: the input is loaded by the
// read-only document, as dashboard files are, and its root element is read
// as the properties of an object of every type in the type table. Whatever
// was read, drawing the object and taking its region leave cairo usable in
// a stretched view; a dashboard root read so also renders a shape through
// its layers and leaves cairo usable; and what the object then writes loads
// again and reads back whole, with the same keys in the same order.
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "FuzzCommon.h"
#include "FuzzKelvo.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

std::string Written(const KelvoObject& object) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  object.WriteXml(document.CreateRoot("properties"));
  YString text;
  FUZZ_CHECK(document.SaveString(text));
  return text.c_str();
}

// The names of the keys in order, but for the brush's and the picture
// object's images, which are written only when there is one.
std::vector<std::string> KeyNames(YXmlDocument& document) {
  std::vector<std::string> names;
  YXmlNode root = document.GetRoot();
  for (YXmlNode node = document.GetFirstChild(root); node; node = document.GetNextSibling(root, node)) {
    const std::string name = document.GetName(node);
    if (!name.empty() && name != "image_pattern" && name != "picture_image") names.push_back(name);
  }
  return names;
}

// The 0..100 square in a view of 32 × 12 pixels, stretched three to one.
void Draw(KelvoObject& object) {
  FuzzDropLargePicture(object.GetBrush());
  if (auto* picture = dynamic_cast<KelvoPicture*>(&object)) {
    if (FuzzIsLargePicture(picture->GetImage())) picture->SetImage(YGImage());
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 12);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 0.32, 0.12);
  const KelvoRenderContext context{cr, 32, 12};
  object.Draw(context);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  if (cairo_path_t* region = object.GetRegion(context)) {
    FUZZ_CHECK(region->status == CAIRO_STATUS_SUCCESS);
    cairo_new_path(cr);
    cairo_append_path(cr, region);
    cairo_path_destroy(region);
    cairo_fill(cr);
  }
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The root's settings in a render pass of a view stretched three to one,
// once at zoom 1 and once fitted.
void Render(Kelvoboard& root) {
  if (KelvoObject* layer = root.GetLastChild()) layer->AddChild(new KelvoRectangle);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 32, 12);
  cairo_t* cr = cairo_create(surface);
  root.Render(cr, 32, 12);
  root.SetZoomFactor(0.0);
  root.Render(cr, 32, 12);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void ReadAs(const KelvoTypeInfo& type, YXmlDocument& input) {
  std::unique_ptr<KelvoObject> object(type.create());
  object->ReadXml(input, input.GetRoot());
  Draw(*object);
  if (auto* root = dynamic_cast<Kelvoboard*>(object.get())) {
    Kelvoboard copy(*root);
    Render(copy);
  }

  const std::string text = Written(*object);
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  FuzzCheckLoaded(document.LoadString(text.c_str()), text);
  std::unique_ptr<KelvoObject> again(type.create());
  FUZZ_CHECK(again->ReadXml(document, document.GetRoot()));

  std::unique_ptr<KelvoObject> fresh(type.create());
  YPugiXmlDocument defaults(YXML_TEXT_UTF8);
  const std::string defaultText = Written(*fresh);
  FuzzCheckLoaded(defaults.LoadString(defaultText.c_str()), defaultText);
  FUZZ_CHECK(KeyNames(document) == KeyNames(defaults));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YPugiXmlDocument document(YXML_TEXT_UTF8);
  if (!FuzzLoadDocument(document, data, size)) return 0;
  uint32_t count = 0;
  const KelvoTypeInfo* types = KelvoTypeTable(count);
  for (uint32_t i = 0; i < count; ++i) ReadAs(types[i], document);
  return 0;
}
