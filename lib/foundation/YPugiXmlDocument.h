#pragma once
// YPugiXmlDocument: a read-only XML document over the pugixml parser, for
// large documents that are only read. It keeps the loaded text and builds the
// tree in place over it. Every reading operation works as in the read-write
// document, except that its walk over children visits text nodes too; every
// operation that would change the tree or write a file does nothing and
// returns 0 (null, or "" for a text).
#include <memory>
#include <string>

#include "foundation/YXmlDocument.h"

namespace pugi {
class xml_document;
}

class YPugiXmlDocument : public YXmlDocument {
 public:
  explicit YPugiXmlDocument(int32_t textMode);
  ~YPugiXmlDocument() override;

  // Clears the document; returns 0.
  int CreateNew() override;
  void Clear() override;
  YXmlNode GetRoot() override;
  int DeleteNode(YXmlNode node) override;
  YXmlNode CloneNode(YXmlNode node) override;
  // The first child node of any kind, a text node included.
  YXmlNode GetFirstChild(YXmlNode node) override;
  YXmlNode GetNextSibling(YXmlNode parent, YXmlNode node) override;
  YXmlNode AppendChild(YXmlNode parent, YXmlNode node) override;
  // The value of the node's first child; "" when there is none.
  const char* GetTextUtf8(YXmlNode node) override;
  const char* SetTextUtf8(YXmlNode node, const char* text) override;
  YXmlAttribute AppendAttribute(YXmlNode element, YXmlAttribute attribute) override;
  int32_t GetAttributeCount(YXmlNode element) override;
  YXmlAttribute GetAttributeAt(YXmlNode element, int32_t index) override;
  int DeleteAttribute(YXmlAttribute attribute) override;

 protected:
  YStatus Parse(YStream& stream, uint64_t maxBytes) override;
  bool Print(std::string& text) override;
  YXmlNode CreateRootUtf8(const char* name) override;
  YXmlNode NewElementUtf8(const char* name) override;
  YXmlNode FindChildUtf8(YXmlNode node, const char* name) override;
  const char* GetNameUtf8(YXmlNode node) override;
  const char* SetNameUtf8(YXmlNode node, const char* name) override;
  YXmlAttribute AddAttributeUtf8(YXmlNode element, const char* name, const char* value) override;
  void RemoveAttributeUtf8(YXmlNode element, const char* name) override;
  YXmlAttribute FindAttributeUtf8(YXmlNode element, const char* name) override;
  YXmlAttribute NewAttributeUtf8(const char* name, const char* value) override;
  const char* GetAttributeNameUtf8(YXmlAttribute attribute) override;
  const char* GetAttributeValueUtf8(YXmlAttribute attribute) override;
  const char* SetAttributeNameUtf8(YXmlAttribute attribute, const char* name) override;
  const char* SetAttributeValueUtf8(YXmlAttribute attribute, const char* value) override;

 private:
  std::unique_ptr<pugi::xml_document> document_;
  // The loaded text; the tree's names and values point into it.
  std::string text_;
};
