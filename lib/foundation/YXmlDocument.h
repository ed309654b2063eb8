#pragma once
// YXmlDocument: the program's XML document. Callers hold nodes and attributes
// as opaque handles (null means none) and pass and receive texts in the
// document's text mode; the tree itself holds UTF-8. An implementation
// supplies the parser and the tree primitives in UTF-8 (the protected "Utf8"
// operations); this class converts at the boundary and builds typed values,
// blobs, loading and saving on top of them.
//
// A returned text points into the document's buffer for its direction and
// stays valid until the next conversion in that direction; copy it to keep it.
// A document is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/YFileBounds.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YStatus.h"
#include "foundation/YString.h"

class YStream;

struct YXmlNodeHandle;
struct YXmlAttributeHandle;
typedef YXmlNodeHandle* YXmlNode;
typedef YXmlAttributeHandle* YXmlAttribute;

// Text modes: what the caller's texts are.
enum : int32_t {
  YXML_TEXT_LATIN1 = 0,  // single bytes, each one character
  YXML_TEXT_ANSI = 1,    // the program's code page (what every document uses)
  YXML_TEXT_WIDE = 2,    // char16_t strings passed through the char pointers
  YXML_TEXT_UTF8 = 3,    // UTF-8, unchanged
};

// Save encodings: plain text, or an encoded stream with codec 6 or 103.
enum : int32_t {
  YXML_SAVE_PLAIN = 0,
  YXML_SAVE_ZLIB = 1,
  YXML_SAVE_ENCIPHERED = 2,
};

// The typed values of child elements and attributes: the name that each
// operation carries and the C++ type it reads and writes. Integers are stored
// in decimal and read back cut to their width, doubles with six decimals,
// booleans as "yes" and "no" (only "yes" reads as true).
#define YXML_VALUE_TYPES(X) \
  X(Int8, int8_t)           \
  X(Uint8, uint8_t)         \
  X(Int16, int16_t)         \
  X(Uint16, uint16_t)       \
  X(Int32, int32_t)         \
  X(Uint32, uint32_t)       \
  X(Int64, int64_t)         \
  X(Uint64, uint64_t)       \
  X(Double, double)         \
  X(Bool, bool)

class YXmlDocument {
 public:
  explicit YXmlDocument(int32_t textMode);
  virtual ~YXmlDocument();
  YXmlDocument(const YXmlDocument&) = delete;
  YXmlDocument& operator=(const YXmlDocument&) = delete;

  // Conversions between the caller's texts and UTF-8, into the buffer of
  // their direction; null for null and in an unknown text mode.
  const char* ToUtf8(const char* text);
  const char* FromUtf8(const char* text);

  // Loading. Every load clears the document first, so a failed load leaves it
  // empty. 1 when a document was parsed, else 0. LoadFile and LoadStream read
  // encoded streams and plain text alike; LoadPlainFile reads plain text
  // only; LoadString takes text in the program's code page. `maxBytes`
  // bounds the decoded text (YFileBounds.h has each kind's bound): a longer
  // one is refused before it is read, and no more than it is ever decoded.
  int LoadStream(YStream* stream, uint64_t maxBytes = YFILE_BOUND_LARGE);
  int LoadFile(const char* name, uint64_t maxBytes = YFILE_BOUND_LARGE);
  int LoadString(const char* text);
  int LoadPlainFile(const char* name, uint64_t maxBytes = YFILE_BOUND_LARGE);
  // Why the last load failed: YSTATUS_SIZE_TOO_LARGE when the text passed
  // its bound ("file too large"), YSTATUS_READ_FAILED for anything else
  // (no file, a damaged file, no XML); YSTATUS_SUCCESS after a load that
  // parsed.
  YStatus GetLoadStatus() const { return loadStatus_; }

  // Saving, with a YXML_SAVE_ encoding (any other number saves plain text).
  // A file is written beside its target and renamed over it only when every
  // byte was written, so a failed save leaves the old file. 1 or 0; 0 when
  // there is no document or the document is read-only. `access`: who may
  // read the saved file. `maxBytes` is the bound the kind's load applies: a
  // longer text is not written (0, with EFBIG as the reason of the failed
  // write, YTakeWriteFailure), so that every saved file loads again.
  int SaveStream(YStream* stream, int32_t encoding, uint64_t maxBytes = YFILE_BOUND_LARGE);
  int SaveFile(const char* name, int32_t encoding, YSaveAccess access = YSaveAccess::Shared,
               uint64_t maxBytes = YFILE_BOUND_LARGE);
  // The plain text in the program's code page.
  int SaveString(YString& text);
  int SavePlainFile(const char* name);

  // A new document holding only the declaration (version "1.0", encoding
  // "UTF-8", standalone "no"); 1, or 0 for a read-only document.
  virtual int CreateNew() = 0;
  virtual void Clear() = 0;

  // Tree. Operations on a null handle change nothing and return null or "".
  // A name that is not an XML name is refused the same way, and a value
  // enters the tree as XML can hold it (malformed UTF-8 and characters XML
  // does not allow become U+FFFD), so every saved document loads again.
  virtual YXmlNode GetRoot() = 0;
  // Appends a top-level element; returns the first top-level element (the
  // new one only when there was none).
  YXmlNode CreateRoot(const char* name);
  YXmlNode NewElement(const char* name);
  // Unlinks the node and deletes it with its subtree; 1, or 0 for null.
  virtual int DeleteNode(YXmlNode node) = 0;
  virtual YXmlNode CloneNode(YXmlNode node) = 0;
  YXmlNode FindChild(YXmlNode node, const char* name);
  virtual YXmlNode GetFirstChild(YXmlNode node) = 0;
  virtual YXmlNode GetNextSibling(YXmlNode parent, YXmlNode node) = 0;
  const char* GetName(YXmlNode node);
  // The text of the node's first text child; "" when none.
  const char* GetText(YXmlNode node);
  double GetTextDouble(YXmlNode node);
  const char* SetName(YXmlNode node, const char* name);
  // Replaces the first text child's text or appends a text child.
  const char* SetText(YXmlNode node, const char* text);
  const char* SetTextDouble(YXmlNode node, double value);
  YXmlNode AddChild(YXmlNode parent, const char* name);
  // Appends a new element holding the text; namesakes stay.
  YXmlNode AddTextChild(YXmlNode parent, const char* name, const char* text);
  // Appends a node that is not in any tree as the last child.
  virtual YXmlNode AppendChild(YXmlNode parent, YXmlNode node) = 0;
  int RemoveNode(YXmlNode node);
  // Removes the first child element of that name; 1 when one was removed.
  int RemoveChild(YXmlNode parent, const char* name);
  // Removes every child element of that name; returns 0.
  int RemoveChildren(YXmlNode parent, const char* name);
  // The number of children that GetFirstChild and GetNextSibling walk.
  int32_t GetChildCount(YXmlNode node);
  // GetText and SetText without conversion.
  virtual const char* GetTextUtf8(YXmlNode node) = 0;
  virtual const char* SetTextUtf8(YXmlNode node, const char* text) = 0;

  // Attributes. An element never holds two attributes of one name (XML
  // forbids it): adding or appending one of a name already present sets that
  // attribute's value instead.
  // Takes over an attribute made by NewAttribute; returns the element's
  // attribute of that name, which stands for it from then on.
  virtual YXmlAttribute AppendAttribute(YXmlNode element, YXmlAttribute attribute) = 0;
  YXmlAttribute AddAttribute(YXmlNode element, const char* name, const char* value);
  void RemoveAttribute(YXmlNode element, const char* name);
  virtual int32_t GetAttributeCount(YXmlNode element) = 0;
  virtual YXmlAttribute GetAttributeAt(YXmlNode element, int32_t index) = 0;
  YXmlAttribute FindAttribute(YXmlNode element, const char* name);
  YXmlAttribute NewAttribute(const char* name, const char* value);
  // Deletes an attribute made by NewAttribute and not appended; 1 or 0.
  virtual int DeleteAttribute(YXmlAttribute attribute) = 0;
  const char* GetAttributeName(YXmlAttribute attribute);
  const char* GetAttributeValue(YXmlAttribute attribute);
  const char* SetAttributeName(YXmlAttribute attribute, const char* name);
  const char* SetAttributeValue(YXmlAttribute attribute, const char* value);

  // Typed child elements: the value is the text of the first child element of
  // that name. Read: 1 and the value when the child exists, else 0 with the
  // output untouched. Get: the value, or 0 / "" when absent. Set: removes
  // every child of that name and appends one new child holding the value.
  // Typed attributes work the same on the attribute of that name; Set changes
  // the existing attribute or appends one.
  template <typename T>
  int ReadChildAs(YXmlNode parent, const char* name, T& value);
  template <typename T>
  T GetChildAs(YXmlNode parent, const char* name) {
    T value{};
    ReadChildAs(parent, name, value);
    return value;
  }
  template <typename T>
  YXmlNode SetChildAs(YXmlNode parent, const char* name, T value);
  template <typename T>
  int ReadAttributeAs(YXmlNode element, const char* name, T& value);
  template <typename T>
  T GetAttributeAs(YXmlNode element, const char* name) {
    T value{};
    ReadAttributeAs(element, name, value);
    return value;
  }
  template <typename T>
  YXmlAttribute SetAttributeAs(YXmlNode element, const char* name, T value);

#define YXML_TYPED_OPERATIONS(Name, Type)                                                                    \
  int ReadChild##Name(YXmlNode parent, const char* name, Type& value) { return ReadChildAs(parent, name, value); } \
  Type GetChild##Name(YXmlNode parent, const char* name) { return GetChildAs<Type>(parent, name); }            \
  YXmlNode SetChild##Name(YXmlNode parent, const char* name, Type value) { return SetChildAs(parent, name, value); } \
  int ReadAttribute##Name(YXmlNode element, const char* name, Type& value) {                                \
    return ReadAttributeAs(element, name, value);                                                            \
  }                                                                                                          \
  Type GetAttribute##Name(YXmlNode element, const char* name) { return GetAttributeAs<Type>(element, name); }  \
  YXmlAttribute SetAttribute##Name(YXmlNode element, const char* name, Type value) {                         \
    return SetAttributeAs(element, name, value);                                                             \
  }
  YXML_VALUE_TYPES(YXML_TYPED_OPERATIONS)
#undef YXML_TYPED_OPERATIONS

  // Text values. Read copies the text into the caller's buffer of `size`
  // bytes, cut to fit with its terminator and never inside a character.
  int ReadChildText(YXmlNode parent, const char* name, char* buffer, size_t size);
  const char* GetChildText(YXmlNode parent, const char* name);
  YXmlNode SetChildText(YXmlNode parent, const char* name, const char* text);
  int ReadAttributeText(YXmlNode element, const char* name, char* buffer, size_t size);
  const char* GetAttributeText(YXmlNode element, const char* name);
  YXmlAttribute SetAttributeText(YXmlNode element, const char* name, const char* value);

  // Blobs: a child element carrying "data_blob_size" and "encoding_type"
  // attributes, whose text is the bytes compressed and in Base64. WriteBlob
  // appends the element (namesakes stay) and returns it. ReadBlob decodes the
  // first child of that name and copies its bytes only when the decoded size
  // is the declared one and fits the buffer's capacity; 1 when copied.
  YXmlNode WriteBlob(YXmlNode parent, const char* name, const void* bytes, size_t size);
  int ReadBlob(YXmlNode parent, const char* name, void* buffer, size_t capacity);
  // The bytes ReadBlob would copy, in a new block to release with YFreeBlob
  // (null when ReadBlob would copy nothing), for a caller that sizes its own
  // buffer only once the bytes are known. Decoding takes memory as the
  // blob's text really decodes, whatever size it declares.
  uint8_t* DecodeBlob(YXmlNode parent, const char* name, size_t capacity, size_t& size);
  // The declared size, 0 when the element or the attribute is missing.
  size_t GetBlobSize(YXmlNode parent, const char* name);

 protected:
  // Parses the whole stream into a new tree: YSTATUS_SUCCESS, or a failure
  // of ReadWhole, or YSTATUS_READ_FAILED for text that is not XML. A failure
  // leaves the document empty.
  virtual YStatus Parse(YStream& stream, uint64_t maxBytes) = 0;
  // Reads the whole stream. YSTATUS_SIZE_TOO_LARGE, reading nothing, when
  // its size passes `maxBytes` (or 4 GiB); YSTATUS_READ_FAILED on an empty
  // stream, a size that cannot be had, or a short read. Never reads past
  // the size it took at the start.
  static YStatus ReadWhole(YStream& stream, std::string& text, uint64_t maxBytes);
  // The document as plain UTF-8 text; false when there is nothing to print.
  virtual bool Print(std::string& text) = 0;
  // Print, when a load within the bound takes the text again; false, with
  // EFBIG noted as the reason of the failed write, when it does not.
  bool PrintWithin(uint64_t maxBytes, std::string& text);

  // Tree primitives in UTF-8; names are never null.
  virtual YXmlNode CreateRootUtf8(const char* name) = 0;
  virtual YXmlNode NewElementUtf8(const char* name) = 0;
  virtual YXmlNode FindChildUtf8(YXmlNode node, const char* name) = 0;
  virtual const char* GetNameUtf8(YXmlNode node) = 0;
  virtual const char* SetNameUtf8(YXmlNode node, const char* name) = 0;
  virtual YXmlAttribute AddAttributeUtf8(YXmlNode element, const char* name, const char* value) = 0;
  virtual void RemoveAttributeUtf8(YXmlNode element, const char* name) = 0;
  virtual YXmlAttribute FindAttributeUtf8(YXmlNode element, const char* name) = 0;
  virtual YXmlAttribute NewAttributeUtf8(const char* name, const char* value) = 0;
  virtual const char* GetAttributeNameUtf8(YXmlAttribute attribute) = 0;
  virtual const char* GetAttributeValueUtf8(YXmlAttribute attribute) = 0;
  virtual const char* SetAttributeNameUtf8(YXmlAttribute attribute, const char* name) = 0;
  virtual const char* SetAttributeValueUtf8(YXmlAttribute attribute, const char* value) = 0;

 private:
  // FromUtf8 of a primitive's result, "" standing for a null result.
  const char* Out(const char* utf8) { return FromUtf8(utf8 ? utf8 : ""); }
  // Copies a converted text into a caller's buffer (ReadChildText).
  void CopyOut(const char* text, char* buffer, size_t size) const;

  // Converts a name and a value that are needed at the same time.
  bool ToUtf8Pair(const char* name, const char* value, std::string& nameUtf8, std::string& valueUtf8);
  // The UTF-8 value of the first child element of that name, or of the
  // attribute of that name; null when there is none.
  const char* ChildTextUtf8(YXmlNode parent, const char* name);
  const char* AttributeTextUtf8(YXmlNode element, const char* name);
  // Copies a value found by those into the caller's buffer; 0 when none.
  int ReadTextInto(const char* utf8, char* buffer, size_t size);
  // Sets a child or attribute value given in UTF-8 under a caller's name.
  template <typename Result>
  Result SetNamed(Result (YXmlDocument::*set)(YXmlNode, const char*, const char*), YXmlNode node,
                  const char* name, const char* valueUtf8);

  void RemoveChildrenUtf8(YXmlNode parent, const char* name);
  // The name and the text must not share a conversion buffer.
  YXmlNode SetChildUtf8(YXmlNode parent, const char* name, const char* text);
  // A blob element's numeric attribute; `fallback` when it is missing.
  int64_t BlobAttribute(YXmlNode element, const char* name, int64_t fallback);
  YXmlAttribute SetAttributeUtf8(YXmlNode element, const char* name, const char* value);
  // Appends a new element to the parent, deleting it when that fails.
  YXmlNode Attach(YXmlNode parent, YXmlNode element);

  // Records why a parse failed (or that it did not) and gives the load result.
  int Loaded(YStatus status);

  YString toUtf8_;
  YString fromUtf8_;
  YWString wide_;
  int32_t textMode_;
  YStatus loadStatus_ = YSTATUS_SUCCESS;
};
