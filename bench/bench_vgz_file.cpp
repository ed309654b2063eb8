// Loading and saving dashboard layout files, beside the foundation's own
// load (the read-only document) and save (the read-write document,
// compressed) of the same documents: a dashboard of 1,000 objects of every
// drawable type with every key set, and one picture of 2048 × 2048 pixels.
// The picture's pixels are a blob that the image encodes and decodes
// itself, which the document's own load and save never do; the picture's
// load is also shown beside the document load with that decoding.
// Saves go to a temporary folder and are synced to disk like every save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "foundation/YPugiXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "tests/vector-dashboard/KelvoEveryType.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/benchvgzXXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

// 1,000 objects: the root, its two layers and 997 drawables in the first.
Kelvoboard* ManyObjects() {
  auto* root = new Kelvoboard;
  const uint32_t drawables[] = {kKelvoTypeLine,    kKelvoTypeEllipse,    kKelvoTypeRectangle, kKelvoTypeArc,
                                kKelvoTypePolygon, kKelvoTypePath,       kKelvoTypeText,      kKelvoTypeNeedle,
                                kKelvoTypeWedge,   kKelvoTypeTickMarks,  kKelvoTypeCurve};
  for (int i = 0; i < 997; ++i) root->GetFirstChild()->AddChild(kelvotest::EveryKeyObject(drawables[i % 11]));
  return root;
}

Kelvoboard* OnePicture() {
  auto* root = new Kelvoboard;
  auto* picture = new KelvoPicture;
  picture->SetImage(kelvotest::PatternImage(2048, 2048));
  root->GetFirstChild()->AddChild(picture);
  return root;
}

struct Document {
  std::unique_ptr<Kelvoboard> board;
  std::string path;
};

// The document of the argument (0: objects, 1: picture), saved once.
const Document& DocumentOf(int which) {
  static Document documents[2];
  Document& document = documents[which];
  if (!document.board) {
    document.board.reset(which == 0 ? ManyObjects() : OnePicture());
    document.path = Folder() + (which == 0 ? "/objects.vgz" : "/picture.vgz");
    KelvoboardFile().Save(document.path.c_str(), document.board.get());
  }
  return document;
}

void SetName(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "1000 objects" : "2048x2048 picture"); }

void BM_VgzLoad(benchmark::State& state) {
  const Document& document = DocumentOf(int(state.range(0)));
  for (auto _ : state) {
    Kelvoboard root;
    if (KelvoboardFile().Load(document.path.c_str(), &root, false, false) != 0) state.SkipWithError("load");
  }
  SetName(state);
}

void BM_FoundationLoad(benchmark::State& state) {
  const Document& document = DocumentOf(int(state.range(0)));
  for (auto _ : state) {
    YPugiXmlDocument xml(YXML_TEXT_ANSI);
    if (xml.LoadFile(document.path.c_str()) != 1) state.SkipWithError("load");
  }
  SetName(state);
}

// The foundation's load with the picture's pixels decoded by the image
// itself, as the dashboard's load must do.
void BM_FoundationLoadAndImage(benchmark::State& state) {
  const Document& document = DocumentOf(1);
  for (auto _ : state) {
    YPugiXmlDocument xml(YXML_TEXT_ANSI);
    if (xml.LoadFile(document.path.c_str()) != 1) state.SkipWithError("load");
    YXmlNode objects = xml.FindChild(xml.FindChild(xml.GetRoot(), "qmk_kelvoboard"), "kelvoboard_object");
    YXmlNode picture = nullptr;
    for (YXmlNode node = xml.FindChild(objects, "kelvo_object"); node;
         node = xml.FindChild(xml.FindChild(node, "kelvo_object_children"), "kelvo_object")) {
      picture = node;
    }
    YGImage image;
    image.ReadXml(xml, xml.FindChild(picture, "kelvo_object_properties"), "picture_image");
    if (image.GetWidth() != 2048) state.SkipWithError("image");
  }
  state.SetLabel("2048x2048 picture");
}

void BM_VgzSave(benchmark::State& state) {
  const Document& document = DocumentOf(int(state.range(0)));
  const std::string path = Folder() + "/saved.vgz";
  for (auto _ : state) {
    if (KelvoboardFile().Save(path.c_str(), document.board.get()) != 0) state.SkipWithError("save");
  }
  SetName(state);
}

void BM_FoundationSave(benchmark::State& state) {
  const Document& document = DocumentOf(int(state.range(0)));
  YTinyXmlDocument* xml = YXmlLoadFile(document.path.c_str());
  const std::string path = Folder() + "/saved-foundation.vgz";
  for (auto _ : state) {
    if (YXmlSaveFile(path.c_str(), xml, YXML_SAVE_ZLIB) != 1) state.SkipWithError("save");
  }
  YXmlFreeDocument(xml);
  SetName(state);
}

BENCHMARK(BM_VgzLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundationLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundationLoadAndImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VgzSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoundationSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
