// Typed values, texts and blobs of YXmlDocument, built on its primitives.
#include <cstring>
#include <type_traits>

#include "foundation/YBlobCodec.h"
#include "foundation/YNumberText.h"
#include "foundation/YXmlDocument.h"

namespace {

// Room for the text of any value: a 64-bit integer, or a double of up to 309
// digits before its six decimals.
struct ValueText {
  // The longest double takes a sign, 309 digits, a point, six decimals and the terminator, 318
  // characters in all. The integer conversions are not told the buffer's length, so it must stay
  // long enough for them too.
  char text[400];
};

// The branch is chosen from the type at compile time. The test for bool has to come first: bool
// counts as an unsigned type, so it would otherwise be written as a number, and ValueFromText
// takes nothing but "yes" for true.
template <typename T>
void ValueToText(T value, ValueText& out) {
  if constexpr (std::is_same_v<T, bool>) {
    std::strcpy(out.text, value ? "yes" : "no");
  } else if constexpr (std::is_floating_point_v<T>) {
    YDoubleToText(out.text, sizeof out.text, value);
  } else if constexpr (std::is_signed_v<T>) {
    YInt64ToText(int64_t(value), out.text, 10);
  } else {
    YUint64ToText(uint64_t(value), out.text, 10);
  }
}

// Integers are read at 64 bits and cut to their width.
template <typename T>
T ValueFromText(const char* text) {
  // A null text reads as an empty one, since strcmp must not be given null.
  if (!text) text = "";
  if constexpr (std::is_same_v<T, bool>) {
    return std::strcmp(text, "yes") == 0;
  } else if constexpr (std::is_floating_point_v<T>) {
    return YTextToDouble(text);
  } else {
    // The cast keeps the low bits and checks no range: "300" read as uint8_t gives 44, and "-1"
    // read as uint32_t gives 4294967295.
    return static_cast<T>(static_cast<uint64_t>(YTextToInt64(text)));
  }
}

const char kBlobSize[] = "data_blob_size";
const char kBlobEncoding[] = "encoding_type";

// Stores a found value; 0 when there is none.
template <typename T>
int StoreValue(const char* text, T& value) {
  // A missing text leaves the caller's value alone, so a default set beforehand survives. An empty
  // text counts as found and overwrites it.
  if (!text) return 0;
  value = ValueFromText<T>(text);
  return 1;
}

}  // namespace

// Null means that there is no such child, while a child without text gives an empty string.
// ReadChildAs and ReadChildText depend on this difference to return 0 or 1.
const char* YXmlDocument::ChildTextUtf8(YXmlNode parent, const char* name) {
  YXmlNode child = FindChild(parent, name);
  if (!child) return nullptr;
  const char* text = GetTextUtf8(child);
  return text ? text : "";
}

const char* YXmlDocument::AttributeTextUtf8(YXmlNode element, const char* name) {
  YXmlAttribute attribute = FindAttribute(element, name);
  if (!attribute) return nullptr;
  const char* text = GetAttributeValueUtf8(attribute);
  return text ? text : "";
}

template <typename Result>
Result YXmlDocument::SetNamed(Result (YXmlDocument::*set)(YXmlNode, const char*, const char*), YXmlNode node,
                              const char* name, const char* valueUtf8) {
  // The name passes through the conversion buffer here, so valueUtf8 must be UTF-8 already and
  // must not point into that buffer. The typed setters pass a text on their own stack.
  const char* utf8 = ToUtf8(name);
  return node && utf8 ? (this->*set)(node, utf8, valueUtf8) : nullptr;
}

template <typename T>
int YXmlDocument::ReadChildAs(YXmlNode parent, const char* name, T& value) {
  return StoreValue(ChildTextUtf8(parent, name), value);
}

template <typename T>
YXmlNode YXmlDocument::SetChildAs(YXmlNode parent, const char* name, T value) {
  ValueText text;
  ValueToText(value, text);
  return SetNamed(&YXmlDocument::SetChildUtf8, parent, name, text.text);
}

template <typename T>
int YXmlDocument::ReadAttributeAs(YXmlNode element, const char* name, T& value) {
  return StoreValue(AttributeTextUtf8(element, name), value);
}

template <typename T>
YXmlAttribute YXmlDocument::SetAttributeAs(YXmlNode element, const char* name, T value) {
  ValueText text;
  ValueToText(value, text);
  return SetNamed(&YXmlDocument::SetAttributeUtf8, element, name, text.text);
}

// The templates are defined in this source file, so other sources can link only to the types
// instantiated here. A new value type has to be listed in YXML_VALUE_TYPES.
#define YXML_INSTANTIATE(Name, Type)                                                           \
  template int YXmlDocument::ReadChildAs<Type>(YXmlNode, const char*, Type&);                  \
  template YXmlNode YXmlDocument::SetChildAs<Type>(YXmlNode, const char*, Type);               \
  template int YXmlDocument::ReadAttributeAs<Type>(YXmlNode, const char*, Type&);              \
  template YXmlAttribute YXmlDocument::SetAttributeAs<Type>(YXmlNode, const char*, Type);
YXML_VALUE_TYPES(YXML_INSTANTIATE)
#undef YXML_INSTANTIATE

YXmlNode YXmlDocument::SetChildUtf8(YXmlNode parent, const char* name, const char* text) {
  // Removal by name comes before the new element is attached; in the reverse order it would take
  // the new element away as well.
  RemoveChildrenUtf8(parent, name);
  YXmlNode element = NewElementUtf8(name);
  if (element) SetTextUtf8(element, text);
  return Attach(parent, element);
}

YXmlAttribute YXmlDocument::SetAttributeUtf8(YXmlNode element, const char* name, const char* value) {
  // An existing attribute is changed in place and its handle returned, so setting a name twice
  // does not add a second attribute.
  YXmlAttribute attribute = FindAttributeUtf8(element, name);
  if (!attribute) return AddAttributeUtf8(element, name, value);
  return SetAttributeValueUtf8(attribute, value) ? attribute : nullptr;
}

int YXmlDocument::ReadTextInto(const char* utf8, char* buffer, size_t size) {
  if (!utf8) return 0;
  CopyOut(FromUtf8(utf8), buffer, size);
  return 1;
}

int YXmlDocument::ReadChildText(YXmlNode parent, const char* name, char* buffer, size_t size) {
  return ReadTextInto(ChildTextUtf8(parent, name), buffer, size);
}

const char* YXmlDocument::GetChildText(YXmlNode parent, const char* name) { return Out(ChildTextUtf8(parent, name)); }

YXmlNode YXmlDocument::SetChildText(YXmlNode parent, const char* name, const char* text) {
  // Name and value are needed at the same time, so each is converted into a string of its own.
  std::string key, value;
  return parent && ToUtf8Pair(name, text, key, value) ? SetChildUtf8(parent, key.c_str(), value.c_str()) : nullptr;
}

int YXmlDocument::ReadAttributeText(YXmlNode element, const char* name, char* buffer, size_t size) {
  return ReadTextInto(AttributeTextUtf8(element, name), buffer, size);
}

const char* YXmlDocument::GetAttributeText(YXmlNode element, const char* name) {
  return Out(AttributeTextUtf8(element, name));
}

YXmlAttribute YXmlDocument::SetAttributeText(YXmlNode element, const char* name, const char* value) {
  std::string key, text;
  return element && ToUtf8Pair(name, value, key, text) ? SetAttributeUtf8(element, key.c_str(), text.c_str())
                                                       : nullptr;
}

YXmlNode YXmlDocument::WriteBlob(YXmlNode parent, const char* name, const void* bytes, size_t size) {
  const char* utf8 = ToUtf8(name);
  // Null bytes are accepted only together with size zero, which writes an empty blob.
  if (!parent || !utf8 || (!bytes && size)) return nullptr;
  YXmlNode element = NewElementUtf8(utf8);
  if (!element) return nullptr;
  ValueText sizeText;
  ValueToText(uint64_t(size), sizeText);
  AddAttributeUtf8(element, kBlobSize, sizeText.text);
  // DecodeBlob chooses its codec by this number, so it has to stay in step with the codec passed
  // to YEncodeBlob below.
  AddAttributeUtf8(element, kBlobEncoding, "104");
  static const uint8_t kNothing = 0;
  uint8_t* encoded = nullptr;
  size_t encodedSize = 0;
  const uint8_t* source = size ? static_cast<const uint8_t*>(bytes) : &kNothing;
  if (YEncodeBlob(source, size, &encoded, &encodedSize, YCODEC_ZLIB_BASE64) == YSTATUS_SUCCESS) {
    // The encoder returns counted bytes; the temporary string adds the terminator that a C string
    // needs.
    SetTextUtf8(element, std::string(reinterpret_cast<const char*>(encoded), encodedSize).c_str());
  }
  YFreeBlob(encoded);
  return Attach(parent, element);
}

int64_t YXmlDocument::BlobAttribute(YXmlNode element, const char* name, int64_t fallback) {
  YXmlAttribute attribute = FindAttributeUtf8(element, name);
  return attribute ? ValueFromText<int64_t>(GetAttributeValueUtf8(attribute)) : fallback;
}

uint8_t* YXmlDocument::DecodeBlob(YXmlNode parent, const char* name, size_t capacity, size_t& size) {
  size = 0;
  YXmlNode element = FindChild(parent, name);
  if (!element) return nullptr;
  const int64_t declared = BlobAttribute(element, kBlobSize, 0);
  const int64_t codec = BlobAttribute(element, kBlobEncoding, YCODEC_COPY);
  // Negative sizes are ruled out before the cast to unsigned. With a capacity of 64, a declared
  // size of 100 is refused here, before anything is decoded.
  if (declared < 0 || uint64_t(declared) > capacity) return nullptr;
  if (codec < 0 || codec > 255) return nullptr;
  const char* text = GetTextUtf8(element);
  if (!text) text = "";
  uint8_t* decoded = nullptr;
  size_t decodedSize = 0;
  // The declared size bounds the decoding, and anything else than exactly
  // that many bytes is a damaged blob.
  if (YDecodeBlob(reinterpret_cast<const uint8_t*>(text), std::strlen(text), &decoded, &decodedSize,
                  YCodecId(codec), size_t(declared)) != YSTATUS_SUCCESS) {
    return nullptr;
  }
  if (decodedSize != uint64_t(declared)) {
    YFreeBlob(decoded);
    return nullptr;
  }
  size = decodedSize;
  return decoded;
}

int YXmlDocument::ReadBlob(YXmlNode parent, const char* name, void* buffer, size_t capacity) {
  size_t size = 0;
  // A null buffer counts as capacity zero, so only a blob that declares no bytes can get past
  // DecodeBlob, and the copy below is then skipped.
  uint8_t* decoded = DecodeBlob(parent, name, buffer ? capacity : 0, size);
  if (!decoded) return 0;
  if (size) std::memcpy(buffer, decoded, size);
  YFreeBlob(decoded);
  return 1;
}

// Reports the size written in the attribute without decoding the text, so ReadBlob may still
// refuse the blob. A missing child, a missing attribute and a negative size all give 0, the same
// as an empty blob.
size_t YXmlDocument::GetBlobSize(YXmlNode parent, const char* name) {
  YXmlNode element = FindChild(parent, name);
  const int64_t declared = element ? BlobAttribute(element, kBlobSize, 0) : 0;
  return declared > 0 ? size_t(declared) : 0;
}
