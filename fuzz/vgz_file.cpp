// Dashboard layout files (.vgz), plain or compressed, loaded as the program
// loads them (without password prompts). A tree that loads is updated
// through stand-in host callbacks, passes load, save, load, save with the
// two saved documents the same text, and renders in a view of 64 × 48
// pixels leaving cairo usable.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <cairo.h>

#include "FuzzCommon.h"
#include "FuzzKelvo.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoHostCallbacks.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

const char* HostText(const char*, int32_t, int32_t) { return "1234.5"; }
double HostNumber(const char*, int32_t valueType, int32_t) { return 10.0 * valueType; }

// The input as a file of its own per process, in memory where there is one.
const std::string& InputPath() {
  static const std::string path = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                                  "/fuzz-vgz-" + std::to_string(getpid()) + ".vgz";
  return path;
}

// The document text of the board, as a save writes it.
std::string Saved(const Kelvoboard& board) {
  YTinyXmlDocument* document = YXmlNewDocument();
  FUZZ_CHECK(KelvoboardFile().WriteBoard(YXmlCreateRootElement(document, "qmk_kelvo_tree"), &board) == 0);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Loads a saved text again, as a file would be.
std::unique_ptr<Kelvoboard> Reloaded(const std::string& text) {
  YPugiXmlDocument document(YXML_TEXT_ANSI);
  FuzzCheckLoaded(FuzzLoadDocument(document, reinterpret_cast<const uint8_t*>(text.data()), text.size()), text);
  auto board = std::make_unique<Kelvoboard>();
  FUZZ_CHECK(KelvoboardFile().ReadBoard(document, document.GetRoot(), board.get(), false, false) == 0);
  return board;
}

// Drawing a large image only takes time.
void DropLargeImages(KelvoObject& object) {
  FuzzDropLargePicture(object.GetBrush());
  if (auto* picture = dynamic_cast<KelvoPicture*>(&object)) {
    if (FuzzIsLargePicture(picture->GetImage())) picture->SetImage(YGImage());
  }
  for (KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling()) DropLargeImages(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kelvo_SetHostCallback(kKelvoSlotTextValue, HostText);
  Kelvo_SetHostCallback(kKelvoSlotNumericValue, HostNumber);
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  FUZZ_CHECK(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
  auto board = std::make_unique<Kelvoboard>();
  const int result = KelvoboardFile().Load(InputPath().c_str(), board.get(), false, false);
  std::remove(InputPath().c_str());
  // Every result a load gives is one of the reader's: a refused file
  // (damaged, of another version, too large) is no fault. The password
  // results need the prompts, and "no dashboard" is the writer's.
  FUZZ_CHECK(result == kKelvoFileOk || result == kKelvoFileUnreadable || result == kKelvoFileStructure ||
             result == kKelvoFileVersion || result == kKelvoFileTypeMismatch || result == kKelvoFileUnknownType ||
             result == kKelvoFileTooLarge);
  if (result != kKelvoFileOk) return 0;

  Kelvo_UpdateValues(board.get());
  const std::string first = Saved(*board);
  const std::string second = Saved(*Reloaded(first));
  FUZZ_CHECK(first == second);

  DropLargeImages(*board);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 48);
  cairo_t* cr = cairo_create(surface);
  Kelvo_RenderToDC(board.get(), cr, 64, 48);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return 0;
}
