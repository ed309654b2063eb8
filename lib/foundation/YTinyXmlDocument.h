#pragma once
// YTinyXmlDocument: the read-write XML document, over the TinyXML parser.
// Node handles are TinyXML nodes and attribute handles TinyXML attributes, so
// the flat YXml functions work on the same trees.
#include <unordered_set>

#include "foundation/YXmlDocument.h"

class TiXmlAttribute;
class TiXmlDocument;

class YTinyXmlDocument : public YXmlDocument {
 public:
  explicit YTinyXmlDocument(int32_t textMode);
  ~YTinyXmlDocument() override;

  int CreateNew() override;
  void Clear() override;
  YXmlNode GetRoot() override;
  int DeleteNode(YXmlNode node) override;
  YXmlNode CloneNode(YXmlNode node) override;
  YXmlNode GetFirstChild(YXmlNode node) override;
  YXmlNode GetNextSibling(YXmlNode parent, YXmlNode node) override;
  YXmlNode AppendChild(YXmlNode parent, YXmlNode node) override;
  const char* GetTextUtf8(YXmlNode node) override;
  const char* SetTextUtf8(YXmlNode node, const char* text) override;
  YXmlAttribute AppendAttribute(YXmlNode element, YXmlAttribute attribute) override;
  int32_t GetAttributeCount(YXmlNode element) override;
  YXmlAttribute GetAttributeAt(YXmlNode element, int32_t index) override;
  int DeleteAttribute(YXmlAttribute attribute) override;

  // The first child that is an element, whatever comes before it.
  YXmlNode GetFirstChildElement(YXmlNode node);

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
  TiXmlDocument* document_ = nullptr;
  // Attributes made by NewAttribute and not yet appended or deleted: only
  // these may be appended or deleted, and they go with the document.
  std::unordered_set<TiXmlAttribute*> loose_;
};
