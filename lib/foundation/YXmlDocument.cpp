/*
 * Every operation here runs in three steps: the caller's texts go through ToUtf8, a virtual
 * primitive works on the tree in UTF-8, and a text result comes back through Out and FromUtf8. The
 * conversion buffers are members shared by all calls, so a second text converted in the same
 * direction overwrites the first. Operations that need two texts at once copy them, and the others
 * finish with one before converting the next. Compound operations such as Attach and
 * RemoveChildren are built from the same primitives.
 */
#include "foundation/YXmlDocument.h"

#include <cstring>

#include "foundation/YEncoding.h"
#include "foundation/YNumberText.h"

YXmlDocument::YXmlDocument(int32_t textMode) : textMode_(textMode) {}

YXmlDocument::~YXmlDocument() {}

// In UTF-8 mode the caller's own pointer comes back and no buffer is touched. A null result makes
// the callers below skip the primitive.
const char* YXmlDocument::ToUtf8(const char* text) {
  if (!text) return nullptr;
  switch (textMode_) {
    case YXML_TEXT_LATIN1:
      YLatin1TextToUtf8(text, toUtf8_);
      return toUtf8_.c_str();
    case YXML_TEXT_ANSI:
      YAnsiTextToUtf8(text, toUtf8_);
      return toUtf8_.c_str();
    case YXML_TEXT_WIDE:
      YWideTextToUtf8(reinterpret_cast<const char16_t*>(text), toUtf8_);
      return toUtf8_.c_str();
    case YXML_TEXT_UTF8:
      return text;
    default:
      return nullptr;
  }
}

const char* YXmlDocument::FromUtf8(const char* text) {
  if (!text) return nullptr;
  switch (textMode_) {
    case YXML_TEXT_LATIN1:
      YUtf8TextToLatin1(text, fromUtf8_);
      return fromUtf8_.c_str();
    case YXML_TEXT_ANSI:
      YUtf8TextToAnsi(text, fromUtf8_);
      return fromUtf8_.c_str();
    // Wide text needs its own buffer of char16_t units; the char pointer is only a carrier, and
    // the receiver casts it back.
    case YXML_TEXT_WIDE:
      YUtf8TextToWide(text, wide_);
      return reinterpret_cast<const char*>(wide_.c_str());
    case YXML_TEXT_UTF8:
      return text;
    default:
      return nullptr;
  }
}

void YXmlDocument::CopyOut(const char* text, char* buffer, size_t size) const {
  static const char16_t kEmpty[1] = {0};  // empty in either width
  if (!buffer) return;
  if (!text) text = reinterpret_cast<const char*>(kEmpty);
  if (textMode_ == YXML_TEXT_WIDE) {
    // The size is in bytes: 7 bytes give 3 units, room for two and the terminator. With less than
    // one unit, nothing is written.
    const size_t units = size / sizeof(char16_t);
    if (units == 0) return;
    const char16_t* wide = reinterpret_cast<const char16_t*>(text);
    size_t n = 0;
    while (wide[n] && n + 1 < units) ++n;
    // A high surrogate whose partner does not fit is left out.
    if (n > 0 && wide[n] && wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF) --n;
    // memcpy is used because a char buffer need not be aligned for char16_t.
    std::memcpy(buffer, wide, n * sizeof(char16_t));
    const char16_t zero = 0;
    std::memcpy(buffer + n * sizeof(char16_t), &zero, sizeof zero);
    return;
  }
  // Without this test, size - 1 would wrap around to a huge length.
  if (size == 0) return;
  const size_t length = std::strlen(text);
  // In UTF-8 mode, the bytes 61 C3 A9 with size 3 start at n = 2; byte 2 is a continuation, so n
  // drops to 1 and only 61 is copied.
  size_t n = length < size - 1 ? length : size - 1;
  // Latin-1 bytes are whole characters; in UTF-8 a cut backs off to the
  // start of the character it would split.
  if (textMode_ != YXML_TEXT_LATIN1) {
    while (n > 0 && n < length && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

YXmlNode YXmlDocument::CreateRoot(const char* name) {
  const char* utf8 = ToUtf8(name);
  return utf8 ? CreateRootUtf8(utf8) : nullptr;
}

YXmlNode YXmlDocument::NewElement(const char* name) {
  const char* utf8 = ToUtf8(name);
  return utf8 ? NewElementUtf8(utf8) : nullptr;
}

YXmlNode YXmlDocument::FindChild(YXmlNode node, const char* name) {
  const char* utf8 = ToUtf8(name);
  return node && utf8 ? FindChildUtf8(node, utf8) : nullptr;
}

// Even the empty text goes through Out, so a wide-mode caller gets a full char16_t terminator.
const char* YXmlDocument::GetName(YXmlNode node) { return Out(node ? GetNameUtf8(node) : ""); }

const char* YXmlDocument::GetText(YXmlNode node) { return Out(node ? GetTextUtf8(node) : ""); }

// Parses the UTF-8 text directly, which leaves texts returned earlier in the output buffer valid.
double YXmlDocument::GetTextDouble(YXmlNode node) {
  const char* text = node ? GetTextUtf8(node) : nullptr;
  return text ? YTextToDouble(text) : 0.0;
}

// A null argument or a null result from the primitive comes back as "", so the caller cannot tell
// a refusal from an empty text.
const char* YXmlDocument::SetName(YXmlNode node, const char* name) {
  const char* utf8 = ToUtf8(name);
  return Out(node && utf8 ? SetNameUtf8(node, utf8) : nullptr);
}

const char* YXmlDocument::SetText(YXmlNode node, const char* text) {
  const char* utf8 = ToUtf8(text);
  return Out(node && utf8 ? SetTextUtf8(node, utf8) : nullptr);
}

const char* YXmlDocument::SetTextDouble(YXmlNode node, double value) {
  char text[64];
  YDoubleToText(text, sizeof text, value);
  // The digits are already UTF-8; SetText would misread them in wide mode, where it expects
  // char16_t units.
  return Out(node ? SetTextUtf8(node, text) : nullptr);
}

// Takes ownership of the element: after a failed append it is deleted, and the caller must not use
// it again.
YXmlNode YXmlDocument::Attach(YXmlNode parent, YXmlNode element) {
  if (!element) return nullptr;
  if (AppendChild(parent, element)) return element;
  DeleteNode(element);
  return nullptr;
}

YXmlNode YXmlDocument::AddChild(YXmlNode parent, const char* name) {
  return parent ? Attach(parent, NewElement(name)) : nullptr;
}

YXmlNode YXmlDocument::AddTextChild(YXmlNode parent, const char* name, const char* text) {
  if (!parent) return nullptr;
  YXmlNode element = NewElement(name);
  // The result is ignored: a null text sets nothing, and the element is still attached.
  if (element) SetText(element, text);
  return Attach(parent, element);
}

int YXmlDocument::RemoveNode(YXmlNode node) { return DeleteNode(node); }

int YXmlDocument::RemoveChild(YXmlNode parent, const char* name) { return DeleteNode(FindChild(parent, name)); }

// Searches afresh after each deletion, so no deleted handle is followed. The name may point into
// toUtf8_, so nothing in this loop may call ToUtf8.
void YXmlDocument::RemoveChildrenUtf8(YXmlNode parent, const char* name) {
  while (YXmlNode child = FindChildUtf8(parent, name)) {
    if (!DeleteNode(child)) break;  // a read-only tree keeps its children
  }
}

int YXmlDocument::RemoveChildren(YXmlNode parent, const char* name) {
  const char* utf8 = ToUtf8(name);
  if (parent && utf8) RemoveChildrenUtf8(parent, utf8);
  return 0;
}

// Walks the whole sibling chain on each call, so keep the result instead of calling this in a loop
// condition.
int32_t YXmlDocument::GetChildCount(YXmlNode node) {
  int32_t count = 0;
  for (YXmlNode child = node ? GetFirstChild(node) : nullptr; child; child = GetNextSibling(node, child)) ++count;
  return count;
}

bool YXmlDocument::ToUtf8Pair(const char* name, const char* value, std::string& nameUtf8, std::string& valueUtf8) {
  const char* utf8 = ToUtf8(name);
  if (!utf8) return false;
  // The name must be copied before the value is converted, since both conversions write to
  // toUtf8_. When the value is null, the result is false although the name is already filled in.
  nameUtf8 = utf8;
  utf8 = ToUtf8(value);
  if (!utf8) return false;
  valueUtf8 = utf8;
  return true;
}

YXmlAttribute YXmlDocument::AddAttribute(YXmlNode element, const char* name, const char* value) {
  std::string key, text;
  return element && ToUtf8Pair(name, value, key, text) ? AddAttributeUtf8(element, key.c_str(), text.c_str())
                                                       : nullptr;
}

void YXmlDocument::RemoveAttribute(YXmlNode element, const char* name) {
  const char* utf8 = ToUtf8(name);
  if (element && utf8) RemoveAttributeUtf8(element, utf8);
}

YXmlAttribute YXmlDocument::FindAttribute(YXmlNode element, const char* name) {
  const char* utf8 = ToUtf8(name);
  return element && utf8 ? FindAttributeUtf8(element, utf8) : nullptr;
}

// A null name or value makes no attribute.
YXmlAttribute YXmlDocument::NewAttribute(const char* name, const char* value) {
  std::string key, text;
  return ToUtf8Pair(name, value, key, text) ? NewAttributeUtf8(key.c_str(), text.c_str()) : nullptr;
}

const char* YXmlDocument::GetAttributeName(YXmlAttribute attribute) {
  return Out(attribute ? GetAttributeNameUtf8(attribute) : "");
}

const char* YXmlDocument::GetAttributeValue(YXmlAttribute attribute) {
  return Out(attribute ? GetAttributeValueUtf8(attribute) : "");
}

const char* YXmlDocument::SetAttributeName(YXmlAttribute attribute, const char* name) {
  const char* utf8 = ToUtf8(name);
  return Out(attribute && utf8 ? SetAttributeNameUtf8(attribute, utf8) : nullptr);
}

// A null value leaves the attribute as it was, while an empty text is passed on as an empty value.
const char* YXmlDocument::SetAttributeValue(YXmlAttribute attribute, const char* value) {
  const char* utf8 = ToUtf8(value);
  return Out(attribute && utf8 ? SetAttributeValueUtf8(attribute, utf8) : nullptr);
}
