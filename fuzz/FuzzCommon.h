#pragma once
// Helpers shared by the fuzz targets: a checked property that stops the run,
// a reader that takes fields from the fuzzer's bytes, and the walk and
// comparison of XML trees.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/YMemoryStream.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlDocument.h"

// A property that every input must keep; a broken one is a finding.
#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

// Loads the input into the document as a file (plain text or an encoded
// stream); false when it is not a document. An empty input is refused: there
// is no file to read.
inline bool FuzzLoadDocument(YXmlDocument& document, const uint8_t* data, size_t size) {
  YMemoryStream file;
  return file.OpenBuffer(data, int64_t(size)) == YSTATUS_SUCCESS && document.LoadStream(&file);
}

// A document that was saved must load again; when not, shows the saved text.
inline void FuzzCheckLoaded(bool loaded, const std::string& saved) {
  if (loaded) return;
  std::fprintf(stderr, "property broken: saved text does not load again (%zu bytes):\n%s\n", saved.size(),
               saved.c_str());
  std::abort();
}

// Takes fields from the front of the input; past the end every field is 0
// or empty.
class FuzzReader {
 public:
  FuzzReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Remaining() const { return size_ - position_; }
  const uint8_t* Rest() const { return data_ + position_; }

  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint16_t Uint16() { return static_cast<uint16_t>(Byte() << 8 | Byte()); }
  uint32_t Uint32() { return static_cast<uint32_t>(Uint16()) << 16 | Uint16(); }

  // Up to `count` bytes.
  std::vector<uint8_t> Bytes(size_t count) {
    const size_t taken = count < Remaining() ? count : Remaining();
    std::vector<uint8_t> bytes(data_ + position_, data_ + position_ + taken);
    position_ += taken;
    return bytes;
  }
  std::vector<uint8_t> RestBytes() { return Bytes(Remaining()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// The element children of a node: the read-write document walks elements
// only, the read-only one every node.
inline YXmlNode FuzzFirstChild(YXmlDocument& document, YXmlNode node) {
  if (auto* tiny = dynamic_cast<YTinyXmlDocument*>(&document)) return tiny->GetFirstChildElement(node);
  return document.GetFirstChild(node);
}

// Reads every name, text, attribute and typed value of the tree, as the
// program's loaders do, so that each reading operation meets the input.
inline void FuzzWalkXml(YXmlDocument& document, YXmlNode node, int depth = 0) {
  if (!node || depth > 64) return;
  const std::string name = document.GetName(node);
  document.GetText(node);
  document.GetTextDouble(node);
  document.GetChildCount(node);
  const int32_t attributes = document.GetAttributeCount(node);
  for (int32_t i = 0; i < attributes; ++i) {
    YXmlAttribute attribute = document.GetAttributeAt(node, i);
    const std::string attributeName = document.GetAttributeName(attribute);
    document.GetAttributeValue(attribute);
    document.GetAttributeInt32(node, attributeName.c_str());
    document.GetAttributeUint64(node, attributeName.c_str());
    document.GetAttributeDouble(node, attributeName.c_str());
    document.GetAttributeBool(node, attributeName.c_str());
  }
  for (YXmlNode child = document.GetFirstChild(node); child; child = document.GetNextSibling(node, child)) {
    const std::string childName = document.GetName(child);
    document.GetChildInt8(node, childName.c_str());
    document.GetChildUint32(node, childName.c_str());
    document.GetChildInt64(node, childName.c_str());
    document.GetChildDouble(node, childName.c_str());
    document.GetChildBool(node, childName.c_str());
    char text[16];
    document.ReadChildText(node, childName.c_str(), text, sizeof text);
    const size_t blobSize = document.GetBlobSize(node, childName.c_str());
    uint8_t blob[512];
    document.ReadBlob(node, childName.c_str(), blob, blobSize < sizeof blob ? blobSize : sizeof blob);
    FuzzWalkXml(document, child, depth + 1);
  }
}

// Reports where two trees first differ.
inline bool FuzzDiffers(const std::string& where, const std::string& a, const std::string& b) {
  std::fprintf(stderr, "trees differ at %s: \"%s\" against \"%s\"\n", where.c_str(), a.c_str(), b.c_str());
  return false;
}

// Two trees are equal when their elements have the same names, first texts
// and attributes (in order), and equal element children in the same order.
inline bool FuzzSameXml(YXmlDocument& a, YXmlNode x, YXmlDocument& b, YXmlNode y) {
  if (!x || !y) return (!x && !y) || FuzzDiffers("a missing element", x ? "present" : "", y ? "present" : "");
  const std::string nameA = a.GetName(x);
  const std::string nameB = b.GetName(y);
  if (nameA != nameB) return FuzzDiffers("an element name", nameA, nameB);
  const std::string textA = a.GetText(x);
  const std::string textB = b.GetText(y);
  if (textA != textB) return FuzzDiffers("the text of <" + nameA + ">", textA, textB);
  const int32_t count = a.GetAttributeCount(x);
  if (count != b.GetAttributeCount(y)) return FuzzDiffers("the attribute count of <" + nameA + ">", "", "");
  for (int32_t i = 0; i < count; ++i) {
    YXmlAttribute p = a.GetAttributeAt(x, i);
    YXmlAttribute q = b.GetAttributeAt(y, i);
    const std::string attributeA = std::string(a.GetAttributeName(p)) + "=" + a.GetAttributeValue(p);
    const std::string attributeB = std::string(b.GetAttributeName(q)) + "=" + b.GetAttributeValue(q);
    if (attributeA != attributeB) return FuzzDiffers("an attribute of <" + nameA + ">", attributeA, attributeB);
  }
  YXmlNode childA = FuzzFirstChild(a, x);
  YXmlNode childB = FuzzFirstChild(b, y);
  while (childA && childB) {
    if (!FuzzSameXml(a, childA, b, childB)) return false;
    childA = a.GetNextSibling(x, childA);
    childB = b.GetNextSibling(y, childB);
  }
  return (!childA && !childB) || FuzzDiffers("the child count of <" + nameA + ">", "", "");
}

// Whether two whole documents hold equal trees (their first top-level
// elements); when not, says where they differ and shows the saved text.
inline bool FuzzSameDocument(YXmlDocument& a, YXmlDocument& b, const std::string& saved) {
  if (FuzzSameXml(a, a.GetRoot(), b, b.GetRoot())) return true;
  std::fprintf(stderr, "saved text (%zu bytes):\n%s\n", saved.size(), saved.c_str());
  return false;
}
