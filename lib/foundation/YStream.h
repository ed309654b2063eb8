#pragma once
// YStream: the abstract byte stream through which every file is read and
// written. Every operation reports a YStatus; none throws. Positions, sizes,
// offsets and byte counts are 64-bit.
//
// The virtual operations are declared in their fixed slot order; streams
// that derive from this one add their own operations after CopyTo.
#include <cstdint>

#include "foundation/YStatus.h"

class YString;
class YWString;

// Stream type ids (YStream::GetType).
enum : int32_t {
  YSTREAM_TYPE_BASE = 0,
  YSTREAM_TYPE_FILE = 1,
  YSTREAM_TYPE_ENCODED = 2,
  YSTREAM_TYPE_MEMORY = 3,
  YSTREAM_TYPE_TEMP_FILE = 4,
};

// Access bits (argument of Open).
enum : uint32_t {
  YSTREAM_ACCESS_READ = 1,
  YSTREAM_ACCESS_WRITE = 2,
  YSTREAM_ACCESS_APPEND = 4,
  YSTREAM_ACCESS_TEXT = 8,
};

// Creation kinds (argument of Open, exactly one).
enum : uint32_t {
  YSTREAM_CREATE_NEW = 1,         // fails when the file exists
  YSTREAM_CREATE_ALWAYS = 2,      // an existing file is truncated
  YSTREAM_OPEN_EXISTING = 4,      // fails when the file is missing
  YSTREAM_OPEN_ALWAYS = 8,        // created when missing
  YSTREAM_TRUNCATE_EXISTING = 16, // fails when missing, else truncated
};

// Seek origins.
enum : int32_t {
  YSTREAM_SEEK_START = 0,
  YSTREAM_SEEK_CURRENT = 1,
  YSTREAM_SEEK_END = 2,
};

class YStream {
 public:
  YStream() = default;
  YStream(const YStream&) = delete;
  YStream& operator=(const YStream&) = delete;

  virtual ~YStream();
  virtual int32_t GetType() const;
  virtual YStatus Open(const char* name, uint32_t access, uint32_t creation) = 0;
  virtual YStatus Close() = 0;
  virtual YStatus Read(void* buffer, int64_t n, int64_t& count) = 0;
  virtual YStatus Write(const void* buffer, int64_t n, int64_t& count) = 0;
  virtual YStatus Seek(int64_t offset, int32_t origin) = 0;
  virtual YStatus Tell(int64_t& position) = 0;
  // Default: the position of the end, found by seeking there and back.
  virtual YStatus GetSize(int64_t& size);
  virtual YStatus SetSize(int64_t size) = 0;
  // True when closed, when the size or position cannot be read, or when the
  // position is at or past the end.
  virtual bool IsEof() = 0;
  virtual YStatus Flush() = 0;

  // Text and character operations, shared by every stream. A line keeps its
  // line feed (and any carriage return before it); 16-bit units are read and
  // written in the machine's byte order.
  virtual YStatus GetLine(YString& line);
  virtual YStatus ReadLine(YString& line);
  virtual YStatus ReadLine(YWString& line);
  virtual YStatus GetChar(char& c);
  virtual YStatus ReadChar(char& c);
  virtual YStatus ReadChar(char16_t& c);
  virtual YStatus PutText(const char* text);
  virtual YStatus PutText(const YString& text);
  virtual YStatus WriteText(const char* text);
  virtual YStatus WriteText(const YString& text);
  virtual YStatus WriteText(const char16_t* text);
  virtual YStatus WriteText(const YWString& text);
  virtual YStatus PutChar(char c);
  virtual YStatus WriteChar(char c);
  virtual YStatus WriteChar(char16_t c);
  // Copies this whole stream, from its start, to the destination's current
  // position, in pieces of 4096 bytes.
  virtual YStatus CopyTo(YStream& destination);

 protected:
  // 17 for a negative count or a null buffer with bytes to transfer.
  static YStatus CheckBuffer(const void* buffer, int64_t n);

 private:
  // Reads exactly `size` bytes into `unit`; a short read is 18 at the end of
  // the data, else 6.
  YStatus ReadUnit(void* unit, int64_t size);
  template <typename Line, typename Unit>
  YStatus ReadLineOf(Line& line);
  YStatus WriteUnits(const void* units, int64_t bytes);
};
