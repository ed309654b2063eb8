/*
 * Implements an editable XML document on a TinyXML tree and hands out its nodes and attributes as
 * opaque handles, which are plain casts of the TinyXML pointers. Parse and CreateNew delete the
 * old tree first, which ends the life of the handles into it. Names given to the creating and
 * renaming methods must pass YXmlIsName, and values go through YXmlCleanText before they are
 * stored. An unattached node belongs to the caller until AppendChild links it or DeleteNode frees
 * it; unattached attributes are recorded in loose_ and freed with the document at the latest.
 */
#include "foundation/YTinyXmlDocument.h"

#include <tinyxml.h>

#include <cstring>

#include "foundation/YStream.h"
#include "foundation/internal/YTinyXmlPrinter.h"
#include "foundation/internal/YXmlText.h"

namespace {

TiXmlNode* ToNode(YXmlNode node) { return reinterpret_cast<TiXmlNode*>(node); }
// Takes the base pointer, so an element is converted to TiXmlNode before the cast and ToNode gets
// the same address back.
YXmlNode ToHandle(TiXmlNode* node) { return reinterpret_cast<YXmlNode>(node); }
// Null both for a null handle and for a node that is not an element, so callers cover the two with
// one test.
TiXmlElement* ToElement(YXmlNode node) { return node ? ToNode(node)->ToElement() : nullptr; }
TiXmlAttribute* ToAttribute(YXmlAttribute attribute) { return reinterpret_cast<TiXmlAttribute*>(attribute); }
YXmlAttribute ToHandle(TiXmlAttribute* attribute) { return reinterpret_cast<YXmlAttribute>(attribute); }

// Looks at direct children only; text inside a nested element is not found.
TiXmlText* FirstText(TiXmlNode* node) {
  for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
    if (TiXmlText* text = child->ToText()) return text;
  }
  return nullptr;
}

TiXmlAttribute* FindNamed(TiXmlElement* element, const char* name) {
  for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
    if (std::strcmp(attribute->Name(), name) == 0) return attribute;
  }
  return nullptr;
}

// TinyXML skips a whole UTF-8 sequence by its lead byte, also past the end
// of the text when the text ends inside one: the text it parses holds no
// zero byte and is followed by more zero bytes than any sequence is long.
constexpr size_t kParsePadding = 8;

// A text node's or attribute's value as XML can hold it (YXmlCleanText).
template <typename Item>
void CleanValue(Item& item, std::string& scratch) {
  const char* clean = YXmlCleanText(item.Value(), scratch);
  // The same pointer coming back means the value needed no change, so nothing is stored.
  if (clean != item.Value()) item.SetValue(clean);
}

// Parsed values are made what values set through the document are, so that
// saving a loaded tree writes a document that loads again.
void CleanParsedValues(TiXmlNode& node, std::string& scratch) {
  for (TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
    if (TiXmlText* text = child->ToText()) {
      CleanValue(*text, scratch);
    } else if (TiXmlElement* element = child->ToElement()) {
      for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        CleanValue(*attribute, scratch);
      }
      // The recursion goes as deep as the elements are nested.
      CleanParsedValues(*element, scratch);
    }
  }
}

}  // namespace

YTinyXmlDocument::YTinyXmlDocument(int32_t textMode) : YXmlDocument(textMode) {}

YTinyXmlDocument::~YTinyXmlDocument() {
  Clear();
  // Loose attributes hang on no element, so deleting the tree does not reach them.
  for (TiXmlAttribute* attribute : loose_) delete attribute;
}

YStatus YTinyXmlDocument::Parse(YStream& stream, uint64_t maxBytes) {
  // Done before reading, so a failed read or parse leaves no document rather than the old one.
  Clear();
  std::string text;
  const YStatus read = ReadWhole(stream, text, maxBytes);
  if (read != YSTATUS_SUCCESS) return read;
  // Line ends become LF: CR LF pairs and lone CRs alike. A zero byte ends
  // the text, as it does for the parser.
  size_t out = 0;
  // Compacts in place, which works because out never passes in: the 6 characters a, CR, LF, b, CR,
  // c become the 5 characters a, LF, b, LF, c.
  for (size_t in = 0; in < text.size() && text[in] != '\0'; ++in) {
    if (text[in] == '\r') {
      text[out++] = '\n';
      if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
    } else {
      text[out++] = text[in];
    }
  }
  text.resize(out);
  text.append(kParsePadding, '\0');
  // Texts keep their white space as written, as in the read-only document;
  // texts of white space alone still make no node.
  static const bool kKeepWhiteSpace = (TiXmlBase::SetCondenseWhiteSpace(false), true);
  (void)kKeepWhiteSpace;
  TiXmlDocument* parsed = new TiXmlDocument;
  parsed->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (parsed->Error()) {
    delete parsed;
    return YSTATUS_READ_FAILED;
  }
  std::string scratch;
  CleanParsedValues(*parsed, scratch);
  // Stored only after parsing and cleaning, so the other methods never meet a half-built tree.
  document_ = parsed;
  return YSTATUS_SUCCESS;
}

bool YTinyXmlDocument::Print(std::string& text) {
  if (!document_) return false;
  YPrintTinyXml(*document_, text);
  return true;
}

int YTinyXmlDocument::CreateNew() {
  Clear();
  document_ = new TiXmlDocument;
  document_->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "no"));
  return 1;
}

// May be called repeatedly. loose_ is left alone, so an attribute made earlier can still be
// appended to an element of the next tree.
void YTinyXmlDocument::Clear() {
  delete document_;
  document_ = nullptr;
}

// Skips the declaration and comments that may stand before the root element.
YXmlNode YTinyXmlDocument::GetRoot() { return document_ ? ToHandle(document_->FirstChildElement()) : nullptr; }

YXmlNode YTinyXmlDocument::CreateRootUtf8(const char* name) {
  if (!document_ || !YXmlIsName(name)) return nullptr;
  document_->LinkEndChild(new TiXmlElement(name));
  return GetRoot();
}

YXmlNode YTinyXmlDocument::NewElementUtf8(const char* name) {
  return YXmlIsName(name) ? ToHandle(new TiXmlElement(name)) : nullptr;
}

int YTinyXmlDocument::DeleteNode(YXmlNode node) {
  TiXmlNode* target = ToNode(node);
  if (!target) return 0;
  if (TiXmlNode* parent = target->Parent()) {
    // The parent unlinks the node and deletes it with everything below it; a plain delete would
    // leave the parent and siblings pointing at freed memory.
    parent->RemoveChild(target);
  } else {
    delete target;
  }
  return 1;
}

// The copy has no parent, so the caller owns it until it is appended.
YXmlNode YTinyXmlDocument::CloneNode(YXmlNode node) { return node ? ToHandle(ToNode(node)->Clone()) : nullptr; }

// The node must not be null; it is used unchecked.
YXmlNode YTinyXmlDocument::FindChildUtf8(YXmlNode node, const char* name) {
  return ToHandle(ToNode(node)->FirstChildElement(name));
}

YXmlNode YTinyXmlDocument::GetFirstChild(YXmlNode node) {
  TiXmlNode* first = node ? ToNode(node)->FirstChild() : nullptr;
  // Looks at the very first child only: for <a>text<b/></a> this gives null, while
  // GetFirstChildElement gives b.
  return first && first->ToElement() ? ToHandle(first) : nullptr;
}

YXmlNode YTinyXmlDocument::GetFirstChildElement(YXmlNode node) {
  return node ? ToHandle(ToNode(node)->FirstChildElement()) : nullptr;
}

// The parent is only tested for null; the search starts from the node itself and passes over text
// and comments.
YXmlNode YTinyXmlDocument::GetNextSibling(YXmlNode parent, YXmlNode node) {
  return parent && node ? ToHandle(ToNode(node)->NextSiblingElement()) : nullptr;
}

const char* YTinyXmlDocument::GetNameUtf8(YXmlNode node) { return ToNode(node)->Value(); }

// A null node and a node without text both give "", never null. The pointer belongs to the text
// node and lasts only until that text is changed or deleted.
const char* YTinyXmlDocument::GetTextUtf8(YXmlNode node) {
  TiXmlText* text = node ? FirstText(ToNode(node)) : nullptr;
  return text ? text->Value() : "";
}

const char* YTinyXmlDocument::SetNameUtf8(YXmlNode node, const char* name) {
  if (!YXmlIsName(name)) return nullptr;
  ToNode(node)->SetValue(name);
  return ToNode(node)->Value();
}

// Replaces the first text child only, or appends one if there is none. Setting "z" on
// <a>x<b/>y</a> gives <a>z<b/>y</a>.
const char* YTinyXmlDocument::SetTextUtf8(YXmlNode node, const char* text) {
  if (!node || !text) return nullptr;
  std::string scratch;
  text = YXmlCleanText(text, scratch);
  TiXmlText* child = FirstText(ToNode(node));
  if (child) {
    child->SetValue(text);
  } else {
    child = new TiXmlText(text);
    ToNode(node)->LinkEndChild(child);
  }
  // Returns the node's own copy, since the cleaned text may lie in scratch, which ends with this
  // call.
  return child->Value();
}

YXmlNode YTinyXmlDocument::AppendChild(YXmlNode parent, YXmlNode node) {
  TiXmlNode* target = ToNode(parent);
  TiXmlNode* child = ToNode(node);
  // A node that already has a parent would end up in two sibling lists, so it has to be
  // unattached; a document cannot be a child at all.
  if (!target || !child || child->Parent() || child->ToDocument()) return nullptr;
  // A node may not become a child of itself or of a node below it.
  for (TiXmlNode* above = target; above; above = above->Parent()) {
    if (above == child) return nullptr;
  }
  return ToHandle(target->LinkEndChild(child));
}

YXmlAttribute YTinyXmlDocument::AppendAttribute(YXmlNode element, YXmlAttribute attribute) {
  TiXmlElement* target = ToElement(element);
  TiXmlAttribute* loose = ToAttribute(attribute);
  // The set compares pointers without following them, so null, an attribute already on an element
  // or one deleted earlier is refused unread.
  if (!target || loose_.count(loose) == 0) return nullptr;
  // TinyXML links attributes only by name, so the element takes the name and
  // value and the loose attribute goes.
  target->SetAttribute(loose->Name(), loose->Value());
  // Looked up before the delete below, because the name belongs to the loose attribute. The handle
  // passed in is dead afterwards; the caller goes on with the returned one.
  YXmlAttribute appended = ToHandle(FindNamed(target, loose->Name()));
  loose_.erase(loose);
  delete loose;
  return appended;
}

YXmlAttribute YTinyXmlDocument::AddAttributeUtf8(YXmlNode element, const char* name, const char* value) {
  TiXmlElement* target = ToElement(element);
  if (!target || !YXmlIsName(name) || !value) return nullptr;
  std::string scratch;
  // An attribute that already has this name gets the new value instead of a second entry being
  // added.
  target->SetAttribute(name, YXmlCleanText(value, scratch));
  return ToHandle(FindNamed(target, name));
}

void YTinyXmlDocument::RemoveAttributeUtf8(YXmlNode element, const char* name) {
  if (TiXmlElement* target = ToElement(element)) target->RemoveAttribute(name);
}

int32_t YTinyXmlDocument::GetAttributeCount(YXmlNode element) {
  TiXmlElement* target = ToElement(element);
  int32_t count = 0;
  for (TiXmlAttribute* a = target ? target->FirstAttribute() : nullptr; a; a = a->Next()) ++count;
  return count;
}

YXmlAttribute YTinyXmlDocument::GetAttributeAt(YXmlNode element, int32_t index) {
  TiXmlElement* target = ToElement(element);
  TiXmlAttribute* a = target && index >= 0 ? target->FirstAttribute() : nullptr;
  // Walks from the first attribute on each call, so index 2 takes two steps. A negative index or
  // one past the end gives null.
  for (; a && index > 0; --index) a = a->Next();
  return ToHandle(a);
}

YXmlAttribute YTinyXmlDocument::FindAttributeUtf8(YXmlNode element, const char* name) {
  TiXmlElement* target = ToElement(element);
  return target ? ToHandle(FindNamed(target, name)) : nullptr;
}

YXmlAttribute YTinyXmlDocument::NewAttributeUtf8(const char* name, const char* value) {
  if (!YXmlIsName(name) || !value) return nullptr;
  std::string scratch;
  TiXmlAttribute* attribute = new TiXmlAttribute(name, YXmlCleanText(value, scratch));
  // Recorded so that AppendAttribute and DeleteAttribute recognise it and the destructor can free
  // it if neither is called.
  loose_.insert(attribute);
  return ToHandle(attribute);
}

int YTinyXmlDocument::DeleteAttribute(YXmlAttribute attribute) {
  TiXmlAttribute* loose = ToAttribute(attribute);
  // Deletes loose attributes only. One that sits on an element is not in the set, so the call
  // returns 0 and RemoveAttributeUtf8 is the way to drop it.
  if (loose_.erase(loose) == 0) return 0;
  delete loose;
  return 1;
}

const char* YTinyXmlDocument::GetAttributeNameUtf8(YXmlAttribute attribute) { return ToAttribute(attribute)->Name(); }

const char* YTinyXmlDocument::GetAttributeValueUtf8(YXmlAttribute attribute) {
  return ToAttribute(attribute)->Value();
}

// Works on loose and attached attributes alike, as it changes the object behind the handle, which
// must not be null. A refused name leaves the old one in place.
const char* YTinyXmlDocument::SetAttributeNameUtf8(YXmlAttribute attribute, const char* name) {
  if (!YXmlIsName(name)) return nullptr;
  ToAttribute(attribute)->SetName(name);
  return ToAttribute(attribute)->Name();
}

const char* YTinyXmlDocument::SetAttributeValueUtf8(YXmlAttribute attribute, const char* value) {
  if (!value) return nullptr;
  std::string scratch;
  ToAttribute(attribute)->SetValue(YXmlCleanText(value, scratch));
  // The attribute's own copy after cleaning, which can differ from the value passed in.
  return ToAttribute(attribute)->Value();
}
