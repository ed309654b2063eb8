#pragma once
// A set of SAE J1979 ids (PIDs, test ids, monitor ids, InfoTypes) with the
// "supported ids" bitmaps that announce it. The bitmaps are derived from the
// set, so what an ECU announces and what it answers cannot disagree.
#include <cstdint>
#include <vector>

class SimPidSet {
 public:
  SimPidSet() = default;
  // `ids` are the data ids; the bitmap ids ($00, $20, ...) are added as needed.
  explicit SimPidSet(std::vector<uint8_t> ids);

  // True for a data id of the set and for each bitmap id below its highest id.
  bool Answers(uint8_t id) const;
  // True for $00, $20, $40 ... $E0.
  static bool IsBitmapId(uint8_t id) { return id % 0x20 == 0; }
  // Bitmap answered for `base` ($00, $20, ...): bit 31 is id base+1, bit 0 id
  // base+$20 (which is set when any id beyond it is answered).
  uint32_t Bitmap(uint8_t base) const;
  // Writes the four bitmap bytes, most significant first.
  void AppendBitmap(uint8_t base, std::vector<uint8_t>& out) const;
  const std::vector<uint8_t>& Ids() const { return ids_; }

 private:
  bool HasIdAbove(uint8_t id) const;
  std::vector<uint8_t> ids_;
};
