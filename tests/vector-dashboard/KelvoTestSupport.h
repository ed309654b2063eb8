#pragma once
// Helpers of the vector dashboard tests: documents written through the flat
// XML functions and read back by either document class, and the dashboard
// view of a canvas.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/YArrayNumeric.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "tests/nivragfex/CairoTestSupport.h"
#include "vector-dashboard/KelvoRenderContext.h"

namespace kelvotest {

// A new read-write document with the root element "properties", written as
// objects write their properties.
class WrittenDocument {
 public:
  WrittenDocument() : document_(YXmlNewDocument()), root_(YXmlCreateRootElement(document_, "properties")) {}
  ~WrittenDocument() { YXmlFreeDocument(document_); }
  WrittenDocument(const WrittenDocument&) = delete;
  WrittenDocument& operator=(const WrittenDocument&) = delete;

  YXmlNode root() const { return root_; }
  std::string Text() const {
    YString text;
    EXPECT_EQ(1, YXmlSaveString(text, document_));
    return text.c_str();
  }

 private:
  YTinyXmlDocument* document_;
  YXmlNode root_;
};

// Which document class reads: the read-only one reads dashboard files, the
// read-write one the dashboards kept in a configuration.
enum class Reader { ReadOnly, ReadWrite };

inline const char* ReaderName(Reader reader) { return reader == Reader::ReadOnly ? "ReadOnly" : "ReadWrite"; }
inline void PrintTo(Reader reader, std::ostream* out) { *out << ReaderName(reader); }

// A document of that class loaded from the text; its root is GetRoot().
inline std::unique_ptr<YXmlDocument> Load(Reader reader, const std::string& text) {
  std::unique_ptr<YXmlDocument> document;
  if (reader == Reader::ReadOnly) {
    document = std::make_unique<YPugiXmlDocument>(YXML_TEXT_ANSI);
  } else {
    document = std::make_unique<YTinyXmlDocument>(YXML_TEXT_ANSI);
  }
  EXPECT_EQ(1, document->LoadString(text.c_str())) << text;
  return document;
}

// A canvas of the size, with the context a render pass hands to objects.
class View : public gfxtest::Canvas {
 public:
  View(int width, int height) : Canvas(width, height) {}
  KelvoRenderContext context() const { return KelvoRenderContext{cr(), width(), height()}; }
};

// A list of lengths (widths, dash and gap sizes) from a braced list.
inline YArrayFloat64 Lengths(std::initializer_list<double> values) {
  YArrayFloat64 array;
  for (double v : values) array.Add(v);
  return array;
}

}  // namespace kelvotest
