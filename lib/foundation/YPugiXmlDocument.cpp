/*
 * Reads XML by letting pugixml build its tree directly over a text buffer that the object owns,
 * and hands out nodes and attributes as opaque handles. A handle is pugixml's internal pointer
 * cast to the interface's type, so it needs no freeing and goes stale once the document is cleared
 * or parsed again. The reading methods turn a handle back into a pugixml object, take their step
 * and convert the result; the modifying ones are stubs.
 */
#include "foundation/YPugiXmlDocument.h"

#include <pugixml.hpp>

#include "foundation/YStream.h"

namespace {

// A null handle becomes an empty pugixml node, whose lookups yield empty nodes and "" texts, so
// null passes through the reading methods without a check of its own.
pugi::xml_node ToNode(YXmlNode node) { return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node)); }
YXmlNode ToHandle(pugi::xml_node node) { return reinterpret_cast<YXmlNode>(node.internal_object()); }
pugi::xml_attribute ToAttribute(YXmlAttribute attribute) {
  return pugi::xml_attribute(reinterpret_cast<pugi::xml_attribute_struct*>(attribute));
}
YXmlAttribute ToHandle(pugi::xml_attribute attribute) {
  return reinterpret_cast<YXmlAttribute>(attribute.internal_object());
}

}  // namespace

YPugiXmlDocument::YPugiXmlDocument(int32_t textMode) : YXmlDocument(textMode) {}

// Members are destroyed in reverse order, text_ before document_; Clear drops the tree first,
// while its text still exists.
YPugiXmlDocument::~YPugiXmlDocument() { Clear(); }

YStatus YPugiXmlDocument::Parse(YStream& stream, uint64_t maxBytes) {
  Clear();
  const YStatus read = ReadWhole(stream, text_, maxBytes);
  if (read != YSTATUS_SUCCESS) return read;
  document_ = std::make_unique<pugi::xml_document>();
  // Parsed in place: the tree points into the text, which stays where it is
  // for as long as the tree.
  if (document_->load_buffer_inplace(&text_[0], text_.size(), pugi::parse_default, pugi::encoding_utf8))
    return YSTATUS_SUCCESS;
  Clear();
  return YSTATUS_READ_FAILED;
}

bool YPugiXmlDocument::Print(std::string&) { return false; }

int YPugiXmlDocument::CreateNew() {
  Clear();
  return 0;
}

void YPugiXmlDocument::Clear() {
  document_.reset();
  // Swapping with a temporary gives the memory back; clear() would keep the capacity of a large
  // document.
  std::string().swap(text_);
}

// parse_default keeps no declaration, comment or doctype nodes, so the document's first child is
// the root element.
YXmlNode YPugiXmlDocument::GetRoot() { return document_ ? ToHandle(document_->first_child()) : nullptr; }

int YPugiXmlDocument::DeleteNode(YXmlNode) { return 0; }

YXmlNode YPugiXmlDocument::CloneNode(YXmlNode) { return nullptr; }

YXmlNode YPugiXmlDocument::GetFirstChild(YXmlNode node) { return ToHandle(ToNode(node).first_child()); }

// The parent serves only as a guard: null ends the walk, otherwise the sibling is found from the
// node alone.
YXmlNode YPugiXmlDocument::GetNextSibling(YXmlNode parent, YXmlNode node) {
  return parent ? ToHandle(ToNode(node).next_sibling()) : nullptr;
}

YXmlNode YPugiXmlDocument::AppendChild(YXmlNode, YXmlNode) { return nullptr; }

// When a child element comes before the text, that element is the first child and the result is
// "".
const char* YPugiXmlDocument::GetTextUtf8(YXmlNode node) { return ToNode(node).first_child().value(); }

const char* YPugiXmlDocument::SetTextUtf8(YXmlNode, const char*) { return nullptr; }

YXmlAttribute YPugiXmlDocument::AppendAttribute(YXmlNode, YXmlAttribute) { return nullptr; }

int32_t YPugiXmlDocument::GetAttributeCount(YXmlNode element) {
  int32_t count = 0;
  for (pugi::xml_attribute a = ToNode(element).first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

// Walks from the first attribute on each call, so a loop over indexes costs quadratic time. With
// three attributes, index 2 takes two steps to the last one; index 3 runs off the end and gives
// null, as a negative index does.
YXmlAttribute YPugiXmlDocument::GetAttributeAt(YXmlNode element, int32_t index) {
  pugi::xml_attribute a = index >= 0 ? ToNode(element).first_attribute() : pugi::xml_attribute();
  for (; a && index > 0; --index) a = a.next_attribute();
  return ToHandle(a);
}

int YPugiXmlDocument::DeleteAttribute(YXmlAttribute) { return 0; }

YXmlNode YPugiXmlDocument::CreateRootUtf8(const char*) { return nullptr; }

YXmlNode YPugiXmlDocument::NewElementUtf8(const char*) { return nullptr; }

YXmlNode YPugiXmlDocument::FindChildUtf8(YXmlNode node, const char* name) { return ToHandle(ToNode(node).child(name)); }

const char* YPugiXmlDocument::GetNameUtf8(YXmlNode node) { return ToNode(node).name(); }

const char* YPugiXmlDocument::SetNameUtf8(YXmlNode, const char*) { return nullptr; }

YXmlAttribute YPugiXmlDocument::AddAttributeUtf8(YXmlNode, const char*, const char*) { return nullptr; }

void YPugiXmlDocument::RemoveAttributeUtf8(YXmlNode, const char*) {}

YXmlAttribute YPugiXmlDocument::FindAttributeUtf8(YXmlNode element, const char* name) {
  return ToHandle(ToNode(element).attribute(name));
}

YXmlAttribute YPugiXmlDocument::NewAttributeUtf8(const char*, const char*) { return nullptr; }

const char* YPugiXmlDocument::GetAttributeNameUtf8(YXmlAttribute attribute) { return ToAttribute(attribute).name(); }

const char* YPugiXmlDocument::GetAttributeValueUtf8(YXmlAttribute attribute) {
  return ToAttribute(attribute).value();
}

const char* YPugiXmlDocument::SetAttributeNameUtf8(YXmlAttribute, const char*) { return nullptr; }

const char* YPugiXmlDocument::SetAttributeValueUtf8(YXmlAttribute, const char*) { return nullptr; }
