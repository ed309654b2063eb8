#include "foundation/YMemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {
constexpr int64_t kGrowStep = 65536;
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
}  // namespace

YMemoryStream::~YMemoryStream() {
  if (state_ != nullptr) Close();
}

int32_t YMemoryStream::GetType() const { return YSTREAM_TYPE_MEMORY; }

YStatus YMemoryStream::Open(const char*, uint32_t access, uint32_t creation) {
  if (state_ != nullptr) return YSTATUS_ALREADY_OPEN;
  const uint32_t readWrite = YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE;
  if ((access & readWrite) != readWrite || (access & YSTREAM_ACCESS_TEXT)) {
    return YSTATUS_ACCESS_NOT_ALLOWED;
  }
  if (creation == 0 || creation == YSTREAM_OPEN_EXISTING) return YSTATUS_CREATION_NOT_ALLOWED;
  state_ = new (std::nothrow) State{nullptr, 0, 0, 0};
  if (state_ == nullptr) return YSTATUS_OUT_OF_MEMORY;
  borrowed_ = false;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::OpenBuffer(const void* data, int64_t size) {
  if (state_ != nullptr) return YSTATUS_ALREADY_OPEN;
  if (data == nullptr || size <= 0) return YSTATUS_INVALID_ARGUMENT;
  // The view is never written through: Write and Reserve refuse it.
  unsigned char* bytes = static_cast<unsigned char*>(const_cast<void*>(data));
  state_ = new (std::nothrow) State{bytes, size, 0, size};
  if (state_ == nullptr) return YSTATUS_OUT_OF_MEMORY;
  borrowed_ = true;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::Close() {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  if (!borrowed_) std::free(state_->data);
  delete state_;
  state_ = nullptr;
  borrowed_ = false;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::Reserve(int64_t size) {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  if (state_->capacity >= size) return YSTATUS_SUCCESS;
  if (borrowed_) return YSTATUS_ACCESS_NOT_ALLOWED;
  if (size > kLargest - (kGrowStep - 1)) return YSTATUS_SIZE_TOO_LARGE;
  int64_t capacity = (size + kGrowStep - 1) / kGrowStep * kGrowStep;
  // realloc moves a large block by remapping its pages, neither copying the
  // bytes nor holding the old and the new block at once; a failure leaves
  // the old block as it was.
  unsigned char* data = static_cast<unsigned char*>(std::realloc(state_->data, static_cast<size_t>(capacity)));
  if (data == nullptr) return YSTATUS_OUT_OF_MEMORY;
  state_->data = data;
  state_->capacity = capacity;
  return YSTATUS_SUCCESS;
}

int64_t YMemoryStream::GetCapacity() const { return state_ ? state_->capacity : 0; }

void YMemoryStream::ZeroGap(int64_t end) {
  if (end > state_->size) {
    std::memset(state_->data + state_->size, 0, static_cast<size_t>(end - state_->size));
  }
}

YStatus YMemoryStream::Read(void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  if (state_->position >= state_->size) return YSTATUS_END_OF_DATA;
  int64_t take = std::min(n, state_->size - state_->position);
  if (take > 0) std::memcpy(buffer, state_->data + state_->position, static_cast<size_t>(take));
  state_->position += take;
  count = take;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::Write(const void* buffer, int64_t n, int64_t& count) {
  count = 0;
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  if (borrowed_) return YSTATUS_ACCESS_NOT_ALLOWED;
  YStatus status = CheckBuffer(buffer, n);
  if (status != YSTATUS_SUCCESS) return status;
  if (n > kLargest - state_->position) return YSTATUS_SIZE_TOO_LARGE;
  const int64_t end = state_->position + n;
  if (end > state_->capacity) {
    // Doubling keeps a long series of writes linear: steps of a fixed size
    // copy the whole block again every 64 KiB. Without room for the double,
    // the block grows only as far as this write needs.
    if (state_->capacity > kLargest / 2 || Reserve(std::max(end, state_->capacity * 2)) != YSTATUS_SUCCESS) {
      status = Reserve(end);
      if (status != YSTATUS_SUCCESS) return status;
    }
  }
  // A shrink may have left the position past the end.
  ZeroGap(state_->position);
  if (n > 0) std::memcpy(state_->data + state_->position, buffer, static_cast<size_t>(n));
  state_->size = std::max(state_->size, end);
  state_->position = end;
  count = n;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::Seek(int64_t offset, int32_t origin) {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  int64_t base = 0;
  switch (origin) {
    case YSTREAM_SEEK_START: base = 0; break;
    case YSTREAM_SEEK_CURRENT: base = state_->position; break;
    case YSTREAM_SEEK_END: base = state_->size; break;
    default: return YSTATUS_SEEK_FAILED;
  }
  // base is never negative, so only a sum past the largest value overflows.
  if (offset > state_->size - base) {
    state_->position = state_->size;
    return YSTATUS_SEEK_FAILED;
  }
  const int64_t target = base + offset;
  if (target < 0) {
    state_->position = 0;
    return YSTATUS_SEEK_FAILED;
  }
  state_->position = target;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::Tell(int64_t& position) {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  position = state_->position;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::GetSize(int64_t& size) {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  size = state_->size;
  return YSTATUS_SUCCESS;
}

YStatus YMemoryStream::SetSize(int64_t size) {
  if (state_ == nullptr) return YSTATUS_NOT_OPEN;
  if (size < 0) return YSTATUS_NEGATIVE_SIZE;
  YStatus status = Reserve(size);
  if (status != YSTATUS_SUCCESS) return status;
  // A borrowed view only ever shows the caller's own bytes.
  if (!borrowed_) ZeroGap(size);
  state_->size = size;
  return YSTATUS_SUCCESS;
}

bool YMemoryStream::IsEof() {
  return state_ == nullptr || state_->position >= state_->size;
}

YStatus YMemoryStream::Flush() {
  return state_ == nullptr ? YSTATUS_NOT_OPEN : YSTATUS_SUCCESS;
}

void* YMemoryStream::GetBuffer() { return state_ == nullptr ? nullptr : state_->data; }

