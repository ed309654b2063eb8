// Loading and saving of YXmlDocument: the sources and targets around the
// implementation's parser and printer.
#include <algorithm>
#include <memory>
#include <new>

#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YEncoding.h"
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

bool YXmlDocument::ReadWhole(YStream& stream, std::string& text) {
  text.clear();
  int64_t size = 0;
  if (stream.GetSize(size) != YSTATUS_SUCCESS || size <= 0 || size > int64_t(UINT32_MAX)) return false;
  // The size comes from the file: the text grows with the bytes that really
  // arrive, so a size that the file does not hold allocates nothing for it.
  const int64_t kPiece = 65536;
  try {
    while (int64_t(text.size()) < size) {
      const size_t done = text.size();
      const int64_t want = std::min(kPiece, size - int64_t(done));
      text.resize(done + size_t(want));
      int64_t count = 0;
      if (stream.Read(&text[done], want, count) != YSTATUS_SUCCESS || count <= 0) {
        text.clear();
        return false;
      }
      text.resize(done + size_t(count));
    }
  } catch (const std::bad_alloc&) {
    text.clear();
    return false;
  }
  return true;
}

int YXmlDocument::LoadStream(YStream* stream) {
  Clear();
  if (!stream) return 0;
  YStream* source = YWrapDecodedStream(stream, false, nullptr);
  if (!source) return 0;
  const bool parsed = Parse(*source);
  if (source != stream) {
    source->Close();
    delete source;
  }
  return parsed ? 1 : 0;
}

int YXmlDocument::LoadFile(const char* name) {
  Clear();
  std::unique_ptr<YStream> stream(name ? YOpenDecodedFile(name, nullptr) : nullptr);
  if (!stream) return 0;
  const bool parsed = Parse(*stream);
  stream->Close();
  return parsed ? 1 : 0;
}

int YXmlDocument::LoadString(const char* text) {
  Clear();
  YString utf8;
  YAnsiTextToUtf8(text, utf8);
  YMemoryStream view;
  if (utf8.IsEmpty() || view.OpenBuffer(utf8.c_str(), utf8.Length()) != YSTATUS_SUCCESS) return 0;
  return LoadStream(&view);
}

int YXmlDocument::LoadPlainFile(const char* name) {
  Clear();
  YFileStream file;
  if (!name || file.Open(name, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING) != YSTATUS_SUCCESS) return 0;
  const bool parsed = Parse(file);
  file.Close();
  return parsed ? 1 : 0;
}

int YXmlDocument::SaveStream(YStream* stream, int32_t encoding) {
  std::string text;
  if (!stream || !Print(text)) return 0;
  const YCodecId codec = SaveCodec(encoding);
  if (codec == YCODEC_COPY) return WriteAll(*stream, text) ? 1 : 0;
  YEncodedStream encoded;
  if (encoded.Attach(stream, false, false, codec) != YSTATUS_SUCCESS) return 0;
  const bool written = WriteAll(encoded, text);
  const bool closed = encoded.Close() == YSTATUS_SUCCESS;
  return written && closed ? 1 : 0;
}

int YXmlDocument::SaveFile(const char* name, int32_t encoding, YSaveAccess access) {
  std::string text;
  if (!name || !Print(text)) return 0;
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
