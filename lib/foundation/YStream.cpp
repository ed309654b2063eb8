/*
 * Builds the shared stream operations on the primitives that derived streams supply: Read, Write,
 * Seek, Tell and IsEof. Reads of characters and lines go through ReadUnit and writes of text
 * through WriteUnits, which turn the byte count of a short transfer into a status, so callers need
 * not look at counts. GetSize and CopyTo move the stream's single position; GetSize puts it back,
 * CopyTo does not. The Get and Put names forward to the virtual Read and Write ones, so a stream
 * that overrides the latter changes both.
 */
#include "foundation/YStream.h"

#include <algorithm>
#include <cstring>

#include "foundation/YString.h"

YStream::~YStream() = default;

int32_t YStream::GetType() const { return YSTREAM_TYPE_BASE; }

// A null buffer is accepted when n is 0, since no byte would be touched.
YStatus YStream::CheckBuffer(const void* buffer, int64_t n) {
  if (n < 0 || (buffer == nullptr && n > 0)) return YSTATUS_INVALID_ARGUMENT;
  return YSTATUS_SUCCESS;
}

// Writes size only when every step worked, so the caller's variable is unchanged on failure.
YStatus YStream::GetSize(int64_t& size) {
  int64_t current = 0;
  YStatus status = Tell(current);
  if (status != YSTATUS_SUCCESS) return status;
  status = Seek(0, YSTREAM_SEEK_END);
  if (status != YSTATUS_SUCCESS) return status;
  int64_t end = 0;
  status = Tell(end);
  // Going back is reported too: a lost position would corrupt the next access.
  YStatus back = Seek(current, YSTREAM_SEEK_START);
  // The status of the second Tell is looked at only after the seek back, so a failed Tell still
  // leaves the stream where it was. It also takes precedence over a failed return.
  if (status != YSTATUS_SUCCESS) return status;
  if (back != YSTATUS_SUCCESS) return back;
  size = end;
  return YSTATUS_SUCCESS;
}

YStatus YStream::ReadUnit(void* unit, int64_t size) {
  int64_t count = 0;
  YStatus status = Read(unit, size, count);
  if (status != YSTATUS_SUCCESS) return status;
  // IsEof is asked after the short read, when the position has already moved. A 16-bit unit of
  // which only one byte is left therefore counts as the end of the data.
  if (count < size) return IsEof() ? YSTATUS_END_OF_DATA : YSTATUS_READ_FAILED;
  return YSTATUS_SUCCESS;
}

// Reads one unit at a time until a line feed, which is kept. For "a\nb" the calls give "a\n", then
// "b", then YSTATUS_END_OF_DATA with an empty line. A blank line still holds its line feed, so it
// differs from the end.
template <typename Line, typename Unit>
YStatus YStream::ReadLineOf(Line& line) {
  line.Clear();
  for (;;) {
    Unit unit = 0;
    YStatus status = ReadUnit(&unit, sizeof unit);
    if (status != YSTATUS_SUCCESS) {
      // The end of the data ends a last line that has no line feed; any
      // other failure is reported, so a broken read never passes for a line.
      if (status == YSTATUS_END_OF_DATA && !line.IsEmpty()) return YSTATUS_SUCCESS;
      return status;
    }
    line.Append(unit);
    if (unit == Unit('\n')) return YSTATUS_SUCCESS;
  }
}

YStatus YStream::GetLine(YString& line) { return ReadLine(line); }

YStatus YStream::ReadLine(YString& line) { return ReadLineOf<YString, char>(line); }

YStatus YStream::ReadLine(YWString& line) { return ReadLineOf<YWString, char16_t>(line); }

YStatus YStream::GetChar(char& c) { return ReadChar(c); }

YStatus YStream::ReadChar(char& c) { return ReadUnit(&c, sizeof c); }

YStatus YStream::ReadChar(char16_t& c) { return ReadUnit(&c, sizeof c); }

YStatus YStream::PutText(const char* text) { return WriteText(text); }

YStatus YStream::PutText(const YString& text) { return PutText(text.c_str()); }

YStatus YStream::WriteUnits(const void* units, int64_t bytes) {
  // Nothing to write is not a failed write.
  if (bytes == 0) return YSTATUS_SUCCESS;
  int64_t count = 0;
  YStatus status = Write(units, bytes, count);
  // Write can succeed and yet take fewer bytes than asked; that is turned into a failure here.
  if (status == YSTATUS_SUCCESS && count < bytes) return YSTATUS_WRITE_FAILED;
  return status;
}

YStatus YStream::WriteText(const char* text) {
  if (text == nullptr) return YSTATUS_INVALID_ARGUMENT;
  return WriteUnits(text, static_cast<int64_t>(std::strlen(text)));
}

YStatus YStream::WriteText(const YString& text) { return WriteText(text.c_str()); }

YStatus YStream::WriteText(const char16_t* text) {
  if (text == nullptr) return YSTATUS_INVALID_ARGUMENT;
  const char16_t* end = text;
  while (*end != 0) ++end;
  // The length is counted in 16-bit units and the terminator is left out; times 2 gives bytes.
  return WriteUnits(text, static_cast<int64_t>(end - text) * 2);
}

YStatus YStream::WriteText(const YWString& text) { return WriteText(text.c_str()); }

YStatus YStream::PutChar(char c) { return WriteChar(c); }

YStatus YStream::WriteChar(char c) { return WriteUnits(&c, sizeof c); }

YStatus YStream::WriteChar(char16_t c) { return WriteUnits(&c, sizeof c); }

YStatus YStream::CopyTo(YStream& destination) {
  // Source and destination would share one position, so each write would disturb the next read.
  if (&destination == this) return YSTATUS_INVALID_ARGUMENT;
  int64_t size = 0;
  YStatus status = GetSize(size);
  if (status != YSTATUS_SUCCESS) return status;
  // GetSize restored the old position, so the start has to be sought explicitly.
  status = Seek(0, YSTREAM_SEEK_START);
  if (status != YSTATUS_SUCCESS) return status;

  constexpr int64_t kPiece = 4096;
  unsigned char piece[kPiece];
  // The size taken above fixes how much is copied. 10000 bytes go out as 4096, 4096 and 1808; a
  // read may return less, and only what arrived is written and subtracted.
  for (int64_t remaining = size; remaining > 0;) {
    int64_t got = 0;
    status = Read(piece, std::min(remaining, kPiece), got);
    if (status != YSTATUS_SUCCESS) return status;
    // Without this check a read that succeeds with no bytes would repeat the loop forever.
    if (got == 0) return YSTATUS_READ_FAILED;
    int64_t put = 0;
    status = destination.Write(piece, got, put);
    if (status != YSTATUS_SUCCESS) return status;
    if (put < got) return YSTATUS_WRITE_FAILED;
    remaining -= got;
  }
  return YSTATUS_SUCCESS;
}
