#pragma once
// A dashboard that holds an object of every type, each with a value other
// than its default in every key it writes: lists get entries, the pen and
// brush of every object change, a picture and a brush pattern carry images,
// and every written value is then changed once more through the object's own
// reader. Shared by the file tests, the fuzz seeds and the benchmarks.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/YTinyXmlDocument.h"
#include "nivragfex/YGImage.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoPolygon.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/Kelvoboard.h"

namespace kelvotest {

// An image of the size whose pixels differ from each other.
inline YGImage PatternImage(int width, int height) {
  YGImage image;
  image.Create(width, height, YG_PIXEL_FORMAT_UNSPECIFIED);
  if (uint8_t* pixels = image.GetPixels()) {
    for (int64_t i = 0; i < int64_t(width) * height * 4; ++i) pixels[i] = uint8_t(i * 7 + 3);
  }
  return image;
}

// The leaf's text changed: "yes" and "no" swap, a whole number grows by
// one, a decimal by 1.5, any other text gets "Q" appended.
inline std::string ChangedText(const std::string& text) {
  if (text == "yes") return "no";
  if (text == "no") return "yes";
  char* end = nullptr;
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    return std::to_string(std::strtoull(text.c_str(), &end, 10) + 1);
  }
  const double value = std::strtod(text.c_str(), &end);
  if (!text.empty() && *end == 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value + 1.5);
    return buffer;
  }
  return text + "Q";
}

// Changes every leaf below the element but the image blobs.
inline void ChangeLeaves(YXmlDocument& document, YXmlNode element) {
  for (YXmlNode child = document.GetFirstChild(element); child; child = document.GetNextSibling(element, child)) {
    if (std::strcmp(document.GetName(child), "image_rgba_data") == 0) continue;
    if (document.GetFirstChild(child)) {
      ChangeLeaves(document, child);
    } else {
      document.SetText(child, ChangedText(document.GetText(child)).c_str());
    }
  }
}

// Gives the object's lists entries, then changes each key it writes.
inline void SetEveryKey(KelvoObject& object) {
  YArrayFloat64 sizes;
  sizes.Add(2.0);
  sizes.Add(3.0);
  object.GetPen().SetDashes(sizes, sizes);
  KelvoColorStopArray stops;
  stops.Add(KelvoColorStop(10.0, YGColor(1, 2, 3, 4)));
  stops.Add(KelvoColorStop(90.0, YGColor(5, 6, 7, 8)));
  object.GetBrush().SetColorStops(stops);
  wxArrayYGPoint points;
  points.Add(YGPoint(10, 20));
  points.Add(YGPoint(30, 5));
  points.Add(YGPoint(40, 40));
  if (auto* line = dynamic_cast<KelvoLine*>(&object)) {
    line->SetWidths(sizes);
    line->SetDashes(sizes, sizes);
  }
  if (auto* polygon = dynamic_cast<KelvoPolygon*>(&object)) polygon->SetPoints(points);
  if (auto* path = dynamic_cast<KelvoPath*>(&object)) {
    KelvoPathStructArray items;
    KelvoPathStruct move;
    move.type = kKelvoPathMoveTo;
    move.points.Add(YGPoint(5, 5));
    items.Add(move);
    KelvoPathStruct curve;
    curve.type = kKelvoPathCurveTo;
    curve.points = points;
    items.Add(curve);
    path->SetItems(items);
  }
  if (auto* ticks = dynamic_cast<KelvoTickMarks*>(&object)) {
    KelvoTickScale scale = ticks->GetScale();
    scale.skip.Add(2);
    scale.skip.Add(5);
    ticks->SetScale(scale);
  }
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  YXmlNode properties = document.CreateRoot("properties");
  object.WriteXml(properties);
  ChangeLeaves(document, properties);
  object.ReadXml(document, properties);
}

// The object of the type with every key set; its children are added by
// the caller.
inline KelvoObject* EveryKeyObject(uint32_t code) {
  KelvoObject* object = KelvoCreateObject(code);
  object->DeleteChildren();
  SetEveryKey(*object);
  return object;
}

// A root with every key set and a clear password in each of its keys (read
// as a hash), whose first layer holds a container with every drawable type:
// tick marks with a line and a text, a needle, a condition holding a
// rectangle, a state tracker holding two state items (one with a text), a
// picture of 6 × 4 pixels and an ellipse whose brush holds a pattern of
// 3 × 2 pixels; its second layer is empty.
inline Kelvoboard* EveryTypeBoard() {
  auto* root = static_cast<Kelvoboard*>(EveryKeyObject(kKelvoTypeDashboard));
  KelvoObject* background = EveryKeyObject(kKelvoTypeLayer);
  root->AddChild(background);
  root->AddChild(EveryKeyObject(kKelvoTypeLayer));
  KelvoObject* container = EveryKeyObject(kKelvoTypeContainer);
  background->AddChild(container);
  const uint32_t drawables[] = {kKelvoTypeLine,     kKelvoTypeEllipse,  kKelvoTypeRectangle, kKelvoTypeRoundedRectangle,
                                kKelvoTypeArc,      kKelvoTypePolygon,  kKelvoTypeCurve,     kKelvoTypeWedge,
                                kKelvoTypePath,     kKelvoTypePicture,  kKelvoTypeTickMarks, kKelvoTypeText,
                                kKelvoTypeNeedle,   kKelvoTypeCondition, kKelvoTypeStateTracker};
  for (uint32_t code : drawables) {
    KelvoObject* object = EveryKeyObject(code);
    container->AddChild(object);
    switch (code) {
      case kKelvoTypeEllipse:
        object->GetBrush().SetImagePattern(PatternImage(3, 2));
        break;
      case kKelvoTypePicture:
        static_cast<KelvoPicture*>(object)->SetImage(PatternImage(6, 4));
        break;
      case kKelvoTypeTickMarks:
        object->AddChild(EveryKeyObject(kKelvoTypeLine));
        object->AddChild(EveryKeyObject(kKelvoTypeText));
        break;
      case kKelvoTypeCondition:
        object->AddChild(EveryKeyObject(kKelvoTypeRectangle));
        break;
      case kKelvoTypeStateTracker: {
        KelvoObject* first = EveryKeyObject(kKelvoTypeStateItem);
        first->AddChild(EveryKeyObject(kKelvoTypeText));
        object->AddChild(first);
        object->AddChild(EveryKeyObject(kKelvoTypeStateItem));
        break;
      }
      default:
        break;
    }
  }
  return root;
}

}  // namespace kelvotest
