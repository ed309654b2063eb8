/*
 * Finds checksummed frames of two types in a received burst, keeps a copy of the last valid one
 * and converts its words into volts, lambda and air-fuel ratio. Decode passes each possible start
 * to the two validators, which share one routine driven by a record of lengths and trace texts.
 * The copied bytes and the type are the state the getters work from, so they give 0 until a Decode
 * has succeeded. The type picks the word offsets and the conversion: threshold tables for 1.5,
 * arithmetic for 2.0.
 */
#include "engine/auxinputs/ObdiiTechEdgeFrame.h"

#include <iterator>

#include "engine/ObdiiTrace.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;
const uint8_t kStart0 = 0x5A;
const uint8_t kStart1 = 0xA5;
const uint8_t kFrameSum = 0xFF;
// A 13-bit reading over 5 V.
const double kVoltsPerCount = 5.0 / 8192.0;
// Frame type 2.0 lambda words above this are in the coarse upper range.
const uint32_t kFineLambdaLimit = 0x8FFF;
const double kStoichiometricAfr = 14.7;

// AFR 10.1 + 0.1 * row.
const double kAfrThresholds[] = {
    1.399, 1.422, 1.457, 1.491, 1.524, 1.556, 1.587, 1.618, 1.648, 1.678, 1.707, 1.735, 1.763, 1.791, 1.818, 1.844,
    1.871, 1.896, 1.922, 1.947, 1.971, 1.995, 2.019, 2.042, 2.065, 2.088, 2.110, 2.132, 2.154, 2.175, 2.196, 2.217,
    2.237, 2.257, 2.277, 2.296, 2.315, 2.334, 2.353, 2.371, 2.389, 2.406, 2.424, 2.441, 2.458, 2.474, 2.491, 2.504,
    2.514, 2.523, 2.532, 2.541, 2.549, 2.558, 2.567, 2.575, 2.583, 2.592, 2.600, 2.608, 2.616, 2.624, 2.632, 2.639,
    2.647, 2.654, 2.662, 2.669, 2.676, 2.684, 2.691, 2.698, 2.704, 2.711, 2.718, 2.725, 2.731, 2.738, 2.744, 2.751,
    2.757, 2.763, 2.769, 2.775, 2.781, 2.787, 2.793, 2.799, 2.805, 2.810, 2.816, 2.822, 2.827, 2.833, 2.838, 2.844,
    2.849, 2.854, 2.859, 2.865, 2.870, 2.875, 2.880, 2.885, 2.890, 2.895, 2.899};
static_assert(std::size(kAfrThresholds) == 107, "AFR table rows");

// Lambda 0.69 + 0.01 * row.
const double kLambdaThresholds[] = {
    1.399, 1.445, 1.495, 1.543, 1.589, 1.634, 1.678, 1.721, 1.762, 1.802, 1.842, 1.880, 1.918, 1.954, 1.990,
    2.025, 2.059, 2.092, 2.125, 2.157, 2.188, 2.218, 2.248, 2.277, 2.305, 2.333, 2.360, 2.387, 2.413, 2.438,
    2.463, 2.487, 2.507, 2.520, 2.533, 2.546, 2.559, 2.572, 2.584, 2.596, 2.608, 2.620, 2.631, 2.642, 2.653,
    2.664, 2.675, 2.686, 2.696, 2.706, 2.716, 2.726, 2.735, 2.745, 2.754, 2.763, 2.772, 2.781, 2.790, 2.799,
    2.807, 2.815, 2.824, 2.832, 2.840, 2.848, 2.855, 2.863, 2.870, 2.878, 2.885, 2.892};
static_assert(std::size(kLambdaThresholds) == 72, "lambda table rows");

template <size_t N>
double Lookup(const double (&thresholds)[N], double first, double step, double volts) {
  for (size_t row = N; row-- > 0;) {
    if (thresholds[row] <= volts) return first + step * static_cast<double>(row);
  }
  return 0.0;
}

// Where the words of each frame type sit.
struct WordLayout {
  uint32_t sensor;
  uint32_t user[3];  // 0: the frame has no such input
};
const WordLayout kLayout1_5 = {3, {5, 7, 0}};
const WordLayout kLayout2_0 = {5, {9, 11, 13}};

// The trace texts of one frame type's validation.
struct Validation {
  uint32_t length;
  const char* entry;
  const char* tooShort;
  const char* badHeader;
  const char* badSum;
  const char* valid;
};
const Validation kValidation1_5 = {
    ObdiiTechEdgeFrame::kLength1_5,
    "ObdiiAuxInputTechEdge::IsValidFrameType1_5()",
    "ObdiiAuxInputTechEdge::IsValidFrameType1_5() frame is too short!",
    "ObdiiAuxInputTechEdge::IsValidFrameType1_5() invalid header bytes!",
    "ObdiiAuxInputTechEdge::IsValidFrameType1_5() invalid checksum!",
    "ObdiiAuxInputTechEdge::IsValidFrameType1_5() found valid frame!"};
const Validation kValidation2_0 = {
    ObdiiTechEdgeFrame::kLength2_0,
    "ObdiiAuxInputTechEdge::IsValidFrameType2_0()",
    "ObdiiAuxInputTechEdge::IsValidFrameType2_0() frame is too short!",
    "ObdiiAuxInputTechEdge::IsValidFrameType2_0() invalid header bytes!",
    "ObdiiAuxInputTechEdge::IsValidFrameType2_0() invalid checksum!",
    "ObdiiAuxInputTechEdge::IsValidFrameType2_0() found valid frame!"};

// The length is checked before a byte is read, so a frame cut off at the end of the burst is
// refused. Bytes beyond the frame's length are ignored.
bool IsValidFrame(const Validation& v, const uint8_t* bytes, uint32_t count) {
  ObdiiDebugPrint(kLevel, "%s", v.entry);
  if (count < v.length) {
    ObdiiDebugPrint(kLevel, "%s", v.tooShort);
    return false;
  }
  if (bytes[0] != kStart0 || bytes[1] != kStart1) {
    ObdiiDebugPrint(kLevel, "%s", v.badHeader);
    return false;
  }
  uint8_t sum = 0;
  // The sum wraps at 8 bits and includes the header. 0x5A + 0xA5 is already 0xFF, so the remaining
  // bytes must add up to 0 modulo 256.
  for (uint32_t i = 0; i < v.length; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  if (sum != kFrameSum) {
    ObdiiDebugPrint(kLevel, "%s", v.badSum);
    return false;
  }
  ObdiiDebugPrint(kLevel, "%s", v.valid);
  return true;
}

}  // namespace

double ObdiiTechEdgeLookupAfr(double volts) { return Lookup(kAfrThresholds, 10.1, 0.1, volts); }

double ObdiiTechEdgeLookupLambda(double volts) { return Lookup(kLambdaThresholds, 0.69, 0.01, volts); }

bool ObdiiTechEdgeFrame::IsValidFrameType1_5(const uint8_t* bytes, uint32_t count) {
  return IsValidFrame(kValidation1_5, bytes, count);
}

bool ObdiiTechEdgeFrame::IsValidFrameType2_0(const uint8_t* bytes, uint32_t count) {
  return IsValidFrame(kValidation2_0, bytes, count);
}

bool ObdiiTechEdgeFrame::Decode(const uint8_t* bytes, uint32_t count) {
  ObdiiDebugPrint(kLevel, "Processing %u bytes of received data from the TechEdge.", count);
  const uint8_t* candidate = nullptr;
  uint32_t candidateLength = 0;
  uint32_t candidateType = OBDII_TECHEDGE_FRAME_NONE;
  uint32_t at = 0;
  while (at < count) {
    const uint8_t* rest = bytes + at;
    const uint32_t left = count - at;
    // Type 1.5 is tried first, so bytes that pass both checks count as the shorter frame. Testing
    // the start byte here keeps the validators from tracing a failure at other bytes.
    if (rest[0] == kStart0 && IsValidFrameType1_5(rest, left)) {
      candidate = rest;
      candidateLength = kLength1_5;
      candidateType = OBDII_TECHEDGE_FRAME_1_5;
    } else if (rest[0] == kStart0 && IsValidFrameType2_0(rest, left)) {
      candidate = rest;
      candidateLength = kLength2_0;
      candidateType = OBDII_TECHEDGE_FRAME_2_0;
    } else {
      // Moves on by a single byte, since a valid frame may begin inside the bytes just refused.
      ++at;
      continue;
    }
    // Skips the whole frame so its data is not taken for another start. A 1.5 frame at 0 and a 2.0
    // frame at 12 in a 40-byte burst leave the second as candidate.
    at += candidateLength;
  }
  if (!candidate) {
    ObdiiDebugPrint(kLevel,
                    "Error: start of frame byte not found. This data frame is probably corrupt. Using old data "
                    "frame instead (if any).");
    return false;
  }
  // The candidate points into the caller's buffer, so its bytes are copied. Bytes and type change
  // together, which the getters rely on.
  bytes_.assign(candidate, candidate + candidateLength);
  type_ = candidateType;
  if (ObdiiGetDebugLevel() >= kLevel) {
    ObdiiDebugPrint(kLevel, "Dumping received TechEdge frame (%u bytes):", candidateLength);
    for (uint32_t i = 0; i < candidateLength; ++i) ObdiiDebugPrint(kLevel, "Data byte %u: 0x%02X", i, bytes_[i]);
  }
  return true;
}

uint32_t ObdiiTechEdgeFrame::Word(uint32_t offset) const {
  // In a 12-byte frame 10 is the last offset accepted; with no frame held the size is 0 and so is
  // the result.
  if (offset + 1 >= bytes_.size()) return 0;
  return (uint32_t(bytes_[offset]) << 8) | bytes_[offset + 1];
}

double ObdiiTechEdgeFrame::UserVoltage(uint32_t input) const {
  const WordLayout* layout = type_ == OBDII_TECHEDGE_FRAME_1_5   ? &kLayout1_5
                             : type_ == OBDII_TECHEDGE_FRAME_2_0 ? &kLayout2_0
                                                                 : nullptr;
  if (!layout || layout->user[input] == 0) return 0.0;
  // The low three bits are dropped: 0x8000 >> 3 is 4096, which is 2.5 V.
  return static_cast<double>(Word(layout->user[input]) >> 3) * kVoltsPerCount;
}

// The unit depends on the type: volts for 1.5, taken from the whole word, and lambda for 2.0.
double ObdiiTechEdgeFrame::GetSensorValue() const {
  if (type_ == OBDII_TECHEDGE_FRAME_1_5) return static_cast<double>(Word(kLayout1_5.sensor)) * kVoltsPerCount;
  if (type_ == OBDII_TECHEDGE_FRAME_2_0) {
    const uint32_t w = Word(kLayout2_0.sensor);
    // Fine range, 1/8192 lambda a count: 4096 gives 1.0, and the top word 0x8FFF just under 5.0.
    if (w <= kFineLambdaLimit) return static_cast<double>(w) / 8192.0 + 0.5;
    // 36864 is 0x9000, the first coarse word, so this range starts at exactly 5.0 and goes on in
    // steps of 1/128.
    return static_cast<double>(w - 36864) / 128.0 + 5.0;
  }
  return 0.0;
}

double ObdiiTechEdgeFrame::GetLambda() const {
  if (type_ == OBDII_TECHEDGE_FRAME_1_5) return ObdiiTechEdgeLookupLambda(GetSensorValue());
  return GetSensorValue();
}

// Type 1.5 volts go to a table of their own rather than through lambda: 2.5 V stops at row 46 and
// gives 14.7.
double ObdiiTechEdgeFrame::GetAfr() const {
  if (type_ == OBDII_TECHEDGE_FRAME_1_5) return ObdiiTechEdgeLookupAfr(GetSensorValue());
  return GetSensorValue() * kStoichiometricAfr;
}

double ObdiiTechEdgeFrame::GetUser1Voltage() const { return UserVoltage(0); }

double ObdiiTechEdgeFrame::GetUser2Voltage() const { return UserVoltage(1); }

double ObdiiTechEdgeFrame::GetUser3Voltage() const { return UserVoltage(2); }
