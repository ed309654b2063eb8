#pragma once
// Helpers for the XML tests: the two document kinds, and a loaded document
// from a text.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"

namespace xmltest {

struct DocumentKind {
  const char* name;
  bool writable;
  std::unique_ptr<YXmlDocument> (*make)(int32_t textMode);
};

inline const DocumentKind kDocumentKinds[] = {
    {"tiny", true, [](int32_t mode) { return std::unique_ptr<YXmlDocument>(new YTinyXmlDocument(mode)); }},
    {"pugi", false, [](int32_t mode) { return std::unique_ptr<YXmlDocument>(new YPugiXmlDocument(mode)); }},
};

inline void PrintTo(const DocumentKind& kind, std::ostream* out) { *out << kind.name; }

// A document of the kind loaded from the text; the test fails when it does
// not parse.
inline std::unique_ptr<YXmlDocument> Parsed(const DocumentKind& kind, const std::string& text,
                                            int32_t textMode = YXML_TEXT_ANSI) {
  std::unique_ptr<YXmlDocument> document = kind.make(textMode);
  EXPECT_EQ(1, document->LoadString(text.c_str())) << kind.name << ": " << text;
  return document;
}

// A new read-write document with a root element "root".
inline std::unique_ptr<YTinyXmlDocument> NewTree() {
  std::unique_ptr<YTinyXmlDocument> document(new YTinyXmlDocument(YXML_TEXT_ANSI));
  document->CreateNew();
  document->CreateRoot("root");
  return document;
}

inline std::string Printed(YXmlDocument& document) {
  YString text;
  EXPECT_EQ(1, document.SaveString(text));
  return text.c_str();
}

}  // namespace xmltest
