/*
 * Plain functions forward to YTinyXmlDocument objects. Loading and creating go through LoadNew,
 * which hands the caller a new document to release with YXmlFreeDocument, while saving and root
 * access use the document passed in. Functions that take only nodes, attributes or texts run on a
 * helper document that Local() keeps for the calling thread. That helper supplies the operations
 * and conversion buffers, and the nodes it works on belong to other trees. Both kinds of document
 * are created with YXML_TEXT_ANSI, so texts cross in the same encoding either way.
 */
#include "foundation/YXmlFunctions.h"

#include "foundation/YThreadLocal.h"

namespace {

// Each thread's conversion buffers and tree operations: a document of the
// code page that never holds a tree of its own.
class ThreadDocuments : public YThreadLocal {
 public:
  // DestroyAll has to run in this destructor: once the base class's destructor is reached, the
  // override of DestroyInstance below can no longer be called.
  ~ThreadDocuments() override { DestroyAll(); }

 protected:
  void* CreateInstance() override { return new YTinyXmlDocument(YXML_TEXT_ANSI); }
  // The instance travels as void*, so the cast must name exactly the type that CreateInstance
  // allocated.
  void DestroyInstance(void* instance) override { delete static_cast<YTinyXmlDocument*>(instance); }
};

YTinyXmlDocument& Local() {
  // The static is built on the first call, and the language makes that initialization safe when
  // several threads arrive together. Get then picks the calling thread's own document, so the
  // returned reference should not be handed to another thread.
  static ThreadDocuments documents;
  return *static_cast<YTinyXmlDocument*>(documents.Get());
}

// A new document filled by `load`, or null when that fails; the load's
// status goes to `status` when given.
template <typename Load>
YTinyXmlDocument* LoadNew(Load load, YStatus* status = nullptr) {
  YTinyXmlDocument* document = new YTinyXmlDocument(YXML_TEXT_ANSI);
  const bool loaded = load(*document);
  // The status is copied on success and failure alike, and before the delete below, because a
  // failed document takes its status with it.
  if (status) *status = document->GetLoadStatus();
  if (loaded) return document;
  delete document;
  return nullptr;
}

}  // namespace

const char* YXmlToUtf8(const char* text) { return Local().ToUtf8(text); }
const char* YXmlFromUtf8(const char* text) { return Local().FromUtf8(text); }

YTinyXmlDocument* YXmlNewDocument() {
  // CreateNew is treated as a load that reads nothing: if it fails, the half-made document is
  // deleted and the caller gets null.
  return LoadNew([](YTinyXmlDocument& document) { return document.CreateNew(); });
}

int YXmlFreeDocument(YTinyXmlDocument* document) {
  // Deleting null does nothing, so a null document also returns 1.
  delete document;
  return 1;
}

YTinyXmlDocument* YXmlLoadFile(const char* name, uint64_t maxBytes, YStatus* status) {
  // The lambda runs inside LoadNew, before this call returns, so the captured name pointer needs
  // to stay valid only for the call.
  return LoadNew([name, maxBytes](YTinyXmlDocument& document) { return document.LoadFile(name, maxBytes); },
                 status);
}

YTinyXmlDocument* YXmlLoadStream(YStream* stream, uint64_t maxBytes, YStatus* status) {
  return LoadNew([stream, maxBytes](YTinyXmlDocument& document) { return document.LoadStream(stream, maxBytes); },
                 status);
}

YTinyXmlDocument* YXmlLoadString(const char* text) {
  return LoadNew([text](YTinyXmlDocument& document) { return document.LoadString(text); });
}

int YXmlSaveFile(const char* name, YTinyXmlDocument* document, int32_t encoding, uint64_t maxBytes) {
  // Files are saved here with shared access; a caller that needs another YSaveAccess has to call
  // the document's SaveFile directly.
  return document ? document->SaveFile(name, encoding, YSaveAccess::Shared, maxBytes) : 0;
}

int YXmlSaveStream(YStream* stream, YTinyXmlDocument* document, int32_t encoding, uint64_t maxBytes) {
  return document ? document->SaveStream(stream, encoding, maxBytes) : 0;
}

int YXmlSaveString(YString& text, YTinyXmlDocument* document) { return document ? document->SaveString(text) : 0; }

YXmlNode YXmlGetRootElement(YTinyXmlDocument* document) { return document ? document->GetRoot() : nullptr; }

YXmlNode YXmlCreateRootElement(YTinyXmlDocument* document, const char* name) {
  return document ? document->CreateRoot(name) : nullptr;
}

YXmlNode YXmlNewElement(const char* name) { return Local().NewElement(name); }
int YXmlDeleteElement(YXmlNode node) { return Local().DeleteNode(node); }
// Walks the sibling chain on each call, as nothing caches the count. The thread's document is
// looked up once and kept for the whole walk.
int32_t YXmlGetChildCount(YXmlNode element) {
  YTinyXmlDocument& local = Local();
  int32_t count = 0;
  for (YXmlNode child = local.GetFirstChildElement(element); child; child = local.GetNextSibling(element, child)) {
    ++count;
  }
  return count;
}

// Steps from the first child element, so the cost grows with the index. To visit a long list,
// following siblings is cheaper than asking for each index in turn.
YXmlNode YXmlGetChildAt(YXmlNode element, int32_t index) {
  YTinyXmlDocument& local = Local();
  YXmlNode child = index >= 0 ? local.GetFirstChildElement(element) : nullptr;
  // The walk ends at the index or at the end of the list. With three children, index 2 steps twice
  // and gives the last one; index 3 steps once more, reaches null and returns it. A negative index
  // never starts the walk.
  for (; child && index > 0; --index) child = local.GetNextSibling(element, child);
  return child;
}

YXmlNode YXmlFindChild(YXmlNode element, const char* name) { return Local().FindChild(element, name); }
YXmlNode YXmlGetFirstChild(YXmlNode element) { return Local().GetFirstChild(element); }
YXmlNode YXmlGetNextSibling(YXmlNode parent, YXmlNode child) { return Local().GetNextSibling(parent, child); }
const char* YXmlGetName(YXmlNode element) { return Local().GetName(element); }
const char* YXmlGetText(YXmlNode element) { return Local().GetText(element); }
double YXmlGetTextDouble(YXmlNode element) { return Local().GetTextDouble(element); }
const char* YXmlSetText(YXmlNode element, const char* text) { return Local().SetText(element, text); }
const char* YXmlSetTextDouble(YXmlNode element, double value) { return Local().SetTextDouble(element, value); }
YXmlNode YXmlAddChild(YXmlNode parent, const char* name) { return Local().AddChild(parent, name); }

YXmlNode YXmlAddTextChild(YXmlNode parent, const char* name, const char* text) {
  return Local().AddTextChild(parent, name, text);
}

YXmlNode YXmlAppendChild(YXmlNode parent, YXmlNode node) { return Local().AppendChild(parent, node); }
int YXmlRemoveChild(YXmlNode parent, const char* name) { return Local().RemoveChild(parent, name); }
void YXmlRemoveChildren(YXmlNode parent, const char* name) { Local().RemoveChildren(parent, name); }

YXmlAttribute YXmlAddAttribute(YXmlNode element, const char* name, const char* value) {
  return Local().AddAttribute(element, name, value);
}

YXmlAttribute YXmlAppendAttribute(YXmlNode element, YXmlAttribute attribute) {
  // The attribute comes from this thread's helper document, so creating and appending it must
  // happen on one thread.
  return Local().AppendAttribute(element, attribute);
}

YXmlAttribute YXmlNewAttribute(const char* name, const char* value) { return Local().NewAttribute(name, value); }
YXmlAttribute YXmlFindAttribute(YXmlNode element, const char* name) { return Local().FindAttribute(element, name); }
const char* YXmlGetAttributeValue(YXmlAttribute attribute) { return Local().GetAttributeValue(attribute); }

const char* YXmlSetAttributeValue(YXmlAttribute attribute, const char* value) {
  return Local().SetAttributeValue(attribute, value);
}

// Finds the attribute and reads its value in one call, without the handle that
// YXmlGetAttributeValue needs.
const char* YXmlGetAttribute(YXmlNode element, const char* name) { return Local().GetAttributeText(element, name); }

YXmlAttribute YXmlSetAttribute(YXmlNode element, const char* name, const char* value) {
  return Local().SetAttributeText(element, name, value);
}

const char* YXmlGetChildText(YXmlNode parent, const char* name) { return Local().GetChildText(parent, name); }
// The typed getters return only the value, so a caller cannot tell a missing child from one that
// holds the same value. Where that matters, use a function such as YXmlReadChildInt32, whose
// return value reports it.
uint8_t YXmlGetChildUint8(YXmlNode parent, const char* name) { return Local().GetChildUint8(parent, name); }
int32_t YXmlGetChildInt32(YXmlNode parent, const char* name) { return Local().GetChildInt32(parent, name); }
uint32_t YXmlGetChildUint32(YXmlNode parent, const char* name) { return Local().GetChildUint32(parent, name); }
double YXmlGetChildDouble(YXmlNode parent, const char* name) { return Local().GetChildDouble(parent, name); }
int YXmlGetChildBool(YXmlNode parent, const char* name) { return Local().GetChildBool(parent, name) ? 1 : 0; }

int YXmlReadChildInt32(YXmlNode parent, const char* name, int32_t& value) {
  return Local().ReadChildInt32(parent, name, value);
}

int YXmlReadChildDouble(YXmlNode parent, const char* name, double& value) {
  return Local().ReadChildDouble(parent, name, value);
}

YXmlNode YXmlSetChildText(YXmlNode parent, const char* name, const char* text) {
  return Local().SetChildText(parent, name, text);
}

YXmlNode YXmlSetChildUint8(YXmlNode parent, const char* name, uint8_t value) {
  return Local().SetChildUint8(parent, name, value);
}

YXmlNode YXmlSetChildUint32(YXmlNode parent, const char* name, uint32_t value) {
  return Local().SetChildUint32(parent, name, value);
}

YXmlNode YXmlSetChildInt32(YXmlNode parent, const char* name, int32_t value) {
  return Local().SetChildInt32(parent, name, value);
}

YXmlNode YXmlSetChildInt64(YXmlNode parent, const char* name, int64_t value) {
  return Local().SetChildInt64(parent, name, value);
}

YXmlNode YXmlSetChildUint64(YXmlNode parent, const char* name, uint64_t value) {
  return Local().SetChildUint64(parent, name, value);
}

YXmlNode YXmlSetChildDouble(YXmlNode parent, const char* name, double value) {
  return Local().SetChildDouble(parent, name, value);
}

YXmlNode YXmlSetChildBool(YXmlNode parent, const char* name, int value) {
  // Any nonzero value counts as true, so 2 and -1 are stored the same way as 1.
  return Local().SetChildBool(parent, name, value != 0);
}

YXmlNode YXmlWriteBlob(YXmlNode parent, const char* name, const void* bytes, size_t size) {
  return Local().WriteBlob(parent, name, bytes, size);
}

int YXmlReadBlob(YXmlNode parent, const char* name, void* buffer, size_t capacity) {
  // Gives 1 only after the whole blob has been copied; a blob larger than the capacity is refused,
  // not cut short.
  return Local().ReadBlob(parent, name, buffer, capacity);
}

size_t YXmlGetBlobSize(YXmlNode parent, const char* name) { return Local().GetBlobSize(parent, name); }

uint8_t* YXmlDecodeBlob(YXmlNode parent, const char* name, size_t capacity, size_t& size) {
  // The size is set to 0 first and changes only on success, so it can be read even when the result
  // is null.
  return Local().DecodeBlob(parent, name, capacity, size);
}
