// Loading and saving of YXmlDocument: the sources and targets around the
// implementation's parser and printer.
#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YEncoding.h"
#include "foundation/YFile.h"
#include "foundation/YFileStream.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YXmlDocument.h"

namespace {

// The codec of a save encoding; YCODEC_COPY stands for plain text.
YCodecId SaveCodec(int32_t encoding) {
  switch (encoding) {
    case YXML_SAVE_ZLIB:
      return YCODEC_ZLIB;
    case YXML_SAVE_ENCIPHERED:
      return YCODEC_ZLIB_SCRAMBLE_A_IDEA;
    default:
      return YCODEC_COPY;
  }
}

bool WriteAll(YStream& stream, const std::string& text) {
  int64_t count = 0;
  const int64_t size = int64_t(text.size());
  return size == 0 || (stream.Write(text.data(), size, count) == YSTATUS_SUCCESS && count == size);
}

}  // namespace

YStatus YXmlDocument::ReadWhole(YStream& stream, std::string& text, uint64_t maxBytes) {
  text.clear();
  int64_t size = 0;
  if (stream.GetSize(size) != YSTATUS_SUCCESS || size <= 0) return YSTATUS_READ_FAILED;
  // An encoded stream's size is the total it declares: refusing by it stops
  // a small file that decodes to far more before its first block.
  if (uint64_t(size) > maxBytes || size > int64_t(UINT32_MAX)) return YSTATUS_SIZE_TOO_LARGE;
  // The size comes from the file, within the bound. A plain stream holds
  // its size, so the text's room is taken at once; an encoded stream only
  // declares its total, so the text grows with the bytes that really arrive
  // and a total the file does not hold allocates nothing for it.
  const int64_t kPiece = 65536;
  try {
    if (stream.GetType() != YSTREAM_TYPE_ENCODED) text.reserve(size_t(size));
    while (int64_t(text.size()) < size) {
      const size_t done = text.size();
      const int64_t want = std::min(kPiece, size - int64_t(done));
      text.resize(done + size_t(want));
      int64_t count = 0;
      if (stream.Read(&text[done], want, count) != YSTATUS_SUCCESS || count <= 0) {
        text.clear();
        return YSTATUS_READ_FAILED;
      }
      text.resize(done + size_t(count));
    }
  } catch (const std::bad_alloc&) {
    text.clear();
    return YSTATUS_READ_FAILED;
  }
  return YSTATUS_SUCCESS;
}

bool YXmlDocument::PrintWithin(uint64_t maxBytes, std::string& text) {
  if (!Print(text)) return false;
  if (uint64_t(text.size()) <= maxBytes) return true;
  text.clear();
  YNoteWriteFailure(EFBIG);
  return false;
}

int YXmlDocument::Loaded(YStatus status) {
  loadStatus_ = status;
  return status == YSTATUS_SUCCESS ? 1 : 0;
}

int YXmlDocument::LoadStream(YStream* stream, uint64_t maxBytes) {
  Clear();
  if (!stream) return Loaded(YSTATUS_READ_FAILED);
  YStream* source = YWrapDecodedStream(stream, false, nullptr);
  if (!source) return Loaded(YSTATUS_READ_FAILED);
  const YStatus parsed = Parse(*source, maxBytes);
  if (source != stream) {
    source->Close();
    delete source;
  }
  return Loaded(parsed);
}

int YXmlDocument::LoadFile(const char* name, uint64_t maxBytes) {
  Clear();
  std::unique_ptr<YStream> stream(name ? YOpenDecodedFile(name, nullptr) : nullptr);
  if (!stream) return Loaded(YSTATUS_READ_FAILED);
  const YStatus parsed = Parse(*stream, maxBytes);
  stream->Close();
  return Loaded(parsed);
}

int YXmlDocument::LoadString(const char* text) {
  Clear();
  YString utf8;
  YAnsiTextToUtf8(text, utf8);
  YMemoryStream view;
  if (utf8.IsEmpty() || view.OpenBuffer(utf8.c_str(), utf8.Length()) != YSTATUS_SUCCESS)
    return Loaded(YSTATUS_READ_FAILED);
  // The text is in memory already: its own length is the bound.
  return LoadStream(&view, uint64_t(utf8.Length()));
}

int YXmlDocument::LoadPlainFile(const char* name, uint64_t maxBytes) {
  Clear();
  YFileStream file;
  if (!name || file.Open(name, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING) != YSTATUS_SUCCESS)
    return Loaded(YSTATUS_READ_FAILED);
  const YStatus parsed = Parse(file, maxBytes);
  file.Close();
  return Loaded(parsed);
}

int YXmlDocument::SaveStream(YStream* stream, int32_t encoding, uint64_t maxBytes) {
  std::string text;
  if (!stream || !PrintWithin(maxBytes, text)) return 0;
  const YCodecId codec = SaveCodec(encoding);
  if (codec == YCODEC_COPY) return WriteAll(*stream, text) ? 1 : 0;
  YEncodedStream encoded;
  if (encoded.Attach(stream, false, false, codec) != YSTATUS_SUCCESS) return 0;
  const bool written = WriteAll(encoded, text);
  const bool closed = encoded.Close() == YSTATUS_SUCCESS;
  return written && closed ? 1 : 0;
}

int YXmlDocument::SaveFile(const char* name, int32_t encoding, YSaveAccess access, uint64_t maxBytes) {
  std::string text;
  if (!name || !PrintWithin(maxBytes, text)) return 0;
  return YWriteFileEncoded(name, text.data(), text.size(), SaveCodec(encoding), nullptr, access) == YSTATUS_SUCCESS
             ? 1
             : 0;
}

int YXmlDocument::SaveString(YString& text) {
  std::string printed;
  if (!Print(printed)) return 0;
  YUtf8TextToAnsi(printed.c_str(), text);
  return 1;
}

int YXmlDocument::SavePlainFile(const char* name) { return SaveFile(name, YXML_SAVE_PLAIN); }
