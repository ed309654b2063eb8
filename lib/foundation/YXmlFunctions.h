#pragma once
// The flat XML functions: documents, elements and attributes of the
// read-write document (YTinyXmlDocument) reached through plain functions.
// Names and texts cross in the program's code page. Returned texts live in
// the calling thread's conversion buffers, valid until the next conversion in
// the same direction on that thread, so the functions may run on several
// threads at once as long as no two of them work on the same document.
// Every function accepts null handles and then does nothing.
#include <cstddef>
#include <cstdint>

#include "foundation/YTinyXmlDocument.h"

class YStream;

// Conversions between the code page and UTF-8 in the calling thread's buffers.
const char* YXmlToUtf8(const char* text);
const char* YXmlFromUtf8(const char* text);

// Documents. A new document holds the declaration (version "1.0", encoding
// "UTF-8", standalone "no"). Loads give null when nothing could be parsed and
// read encoded streams and plain text alike, within `maxBytes` of decoded
// text (YXmlDocument's LoadFile); `status` (may be null) receives the load
// status, YSTATUS_SIZE_TOO_LARGE for a text past the bound. Saves take a
// YXML_SAVE_ encoding and the bound of the kind's load, and return 1 or 0
// (0 for a text past the bound, which is not written: YXmlDocument's
// SaveFile).
YTinyXmlDocument* YXmlNewDocument();
int YXmlFreeDocument(YTinyXmlDocument* document);
YTinyXmlDocument* YXmlLoadFile(const char* name, uint64_t maxBytes = YFILE_BOUND_LARGE, YStatus* status = nullptr);
YTinyXmlDocument* YXmlLoadStream(YStream* stream, uint64_t maxBytes = YFILE_BOUND_LARGE,
                                 YStatus* status = nullptr);
YTinyXmlDocument* YXmlLoadString(const char* text);
int YXmlSaveFile(const char* name, YTinyXmlDocument* document, int32_t encoding,
                 uint64_t maxBytes = YFILE_BOUND_LARGE);
int YXmlSaveStream(YStream* stream, YTinyXmlDocument* document, int32_t encoding,
                   uint64_t maxBytes = YFILE_BOUND_LARGE);
int YXmlSaveString(YString& text, YTinyXmlDocument* document);

// Elements.
YXmlNode YXmlGetRootElement(YTinyXmlDocument* document);
YXmlNode YXmlCreateRootElement(YTinyXmlDocument* document, const char* name);
YXmlNode YXmlNewElement(const char* name);
int YXmlDeleteElement(YXmlNode node);
// Child elements only; other nodes are not counted.
int32_t YXmlGetChildCount(YXmlNode element);
YXmlNode YXmlGetChildAt(YXmlNode element, int32_t index);
YXmlNode YXmlFindChild(YXmlNode element, const char* name);
YXmlNode YXmlGetFirstChild(YXmlNode element);
YXmlNode YXmlGetNextSibling(YXmlNode parent, YXmlNode child);
const char* YXmlGetName(YXmlNode element);
const char* YXmlGetText(YXmlNode element);
double YXmlGetTextDouble(YXmlNode element);
const char* YXmlSetText(YXmlNode element, const char* text);
const char* YXmlSetTextDouble(YXmlNode element, double value);
YXmlNode YXmlAddChild(YXmlNode parent, const char* name);
YXmlNode YXmlAddTextChild(YXmlNode parent, const char* name, const char* text);
YXmlNode YXmlAppendChild(YXmlNode parent, YXmlNode node);
int YXmlRemoveChild(YXmlNode parent, const char* name);
void YXmlRemoveChildren(YXmlNode parent, const char* name);

// Attributes; an element holds at most one of each name.
YXmlAttribute YXmlAddAttribute(YXmlNode element, const char* name, const char* value);
// Takes over an attribute made by YXmlNewAttribute on the same thread and
// returns the element's attribute that stands for it.
YXmlAttribute YXmlAppendAttribute(YXmlNode element, YXmlAttribute attribute);
YXmlAttribute YXmlNewAttribute(const char* name, const char* value);
YXmlAttribute YXmlFindAttribute(YXmlNode element, const char* name);
const char* YXmlGetAttributeValue(YXmlAttribute attribute);
const char* YXmlSetAttributeValue(YXmlAttribute attribute, const char* value);
const char* YXmlGetAttribute(YXmlNode element, const char* name);
YXmlAttribute YXmlSetAttribute(YXmlNode element, const char* name, const char* value);

// Typed child values, as the typed operations of YXmlDocument.
const char* YXmlGetChildText(YXmlNode parent, const char* name);
uint8_t YXmlGetChildUint8(YXmlNode parent, const char* name);
int32_t YXmlGetChildInt32(YXmlNode parent, const char* name);
uint32_t YXmlGetChildUint32(YXmlNode parent, const char* name);
double YXmlGetChildDouble(YXmlNode parent, const char* name);
int YXmlGetChildBool(YXmlNode parent, const char* name);
int YXmlReadChildInt32(YXmlNode parent, const char* name, int32_t& value);
int YXmlReadChildDouble(YXmlNode parent, const char* name, double& value);
YXmlNode YXmlSetChildText(YXmlNode parent, const char* name, const char* text);
YXmlNode YXmlSetChildUint8(YXmlNode parent, const char* name, uint8_t value);
YXmlNode YXmlSetChildUint32(YXmlNode parent, const char* name, uint32_t value);
YXmlNode YXmlSetChildInt32(YXmlNode parent, const char* name, int32_t value);
YXmlNode YXmlSetChildInt64(YXmlNode parent, const char* name, int64_t value);
YXmlNode YXmlSetChildUint64(YXmlNode parent, const char* name, uint64_t value);
YXmlNode YXmlSetChildDouble(YXmlNode parent, const char* name, double value);
YXmlNode YXmlSetChildBool(YXmlNode parent, const char* name, int value);

// Blobs, as the blobs of YXmlDocument: ReadBlob copies only a blob that
// decodes to exactly its declared size and fits the buffer's capacity.
YXmlNode YXmlWriteBlob(YXmlNode parent, const char* name, const void* bytes, size_t size);
int YXmlReadBlob(YXmlNode parent, const char* name, void* buffer, size_t capacity);
size_t YXmlGetBlobSize(YXmlNode parent, const char* name);
// The bytes YXmlReadBlob would copy into `capacity` bytes, in a new block to
// release with YFreeBlob; null when it would copy nothing. Memory is taken as
// the text really decodes, never from the declared size alone.
uint8_t* YXmlDecodeBlob(YXmlNode parent, const char* name, size_t capacity, size_t& size);
