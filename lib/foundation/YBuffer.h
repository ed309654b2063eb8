#pragma once
// A block of bytes that the buffer either owns (from Allocate, freed here) or
// borrows (from Attach, never freed here).
#include <cstddef>
#include <cstdint>

class YBuffer {
public:
  YBuffer() = default;
  virtual ~YBuffer() { Free(); }
  YBuffer(const YBuffer&) = delete;
  YBuffer& operator=(const YBuffer&) = delete;

  // Replaces the block by a new owned one of n bytes (contents undefined) and
  // returns it. When the heap refuses, or n does not fit the 32-bit size, the
  // buffer is left empty and null is returned.
  void* Allocate(size_t n);
  // Frees any owned block, then borrows the caller's block of n bytes.
  void Attach(void* data, uint32_t n);
  // Frees the block unless borrowed; the buffer becomes empty.
  void Free();

  void* GetData() const { return m_data; }
  uint32_t GetSize() const { return m_size; }

private:
  bool m_borrowed = false;
  void* m_data = nullptr;
  uint32_t m_size = 0;
};
