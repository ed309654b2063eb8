// Conversion scripts of the vehicle database, as the engine decides whether
// to work one out itself. The input: the raw value's byte count and bit
// length, eight raw bytes, then the script text. A text taken as a formula
// keeps to the subset's characters and never holds a token that would mean
// something else to the script engine (a comment, "--", "==", "+=" and the
// like); its evaluation stays inside its storage, gives the same result
// twice, and assigns only finite numbers.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzCommon.h"
#include "engine/ObdiiConversionFormula.h"
#include "engine/ObdiiRawValue.h"

namespace {

bool Same(const ObdiiConversionFormula::Result& a, const ObdiiConversionFormula::Result& b) {
  return a.metricSet == b.metricSet && a.englishSet == b.englishSet && a.statusSet == b.statusSet &&
         std::memcmp(&a.metric, &b.metric, sizeof a.metric) == 0 &&
         std::memcmp(&a.english, &b.english, sizeof a.english) == 0 && a.status == b.status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t count = input.Byte() % (ObdiiRawValue::kMaxBytes + 1);
  const int32_t bitLength = input.Byte();
  const std::vector<uint8_t> bytes = input.Bytes(ObdiiRawValue::kMaxBytes);
  uint8_t raw[ObdiiRawValue::kMaxBytes] = {};
  std::copy(bytes.begin(), bytes.end(), raw);
  const std::vector<uint8_t> rest = input.RestBytes();
  // The database's texts end at their first zero byte, for the engine too.
  std::string text;
  for (const uint8_t byte : rest) {
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }

  const std::unique_ptr<ObdiiConversionFormula> formula = ObdiiConversionFormula::Parse(text.c_str());
  if (!formula) return 0;
  for (const char c : text) {
    FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_ \t\r\n.=;()+-*/", c));
  }
  for (const char* token : {"--", "++", "//", "/*", "**", "==", "=>", "+=", "-=", "*=", "/="}) {
    FUZZ_CHECK(text.find(token) == std::string::npos);
  }
  const ObdiiRawValue value(count, raw, bitLength, OBDII_BYTE_ORDER_MSB_FIRST);
  ObdiiConversionFormula::Result first, second;
  const bool evaluated = formula->Evaluate(value, first);
  FUZZ_CHECK(evaluated == formula->Evaluate(value, second) && Same(first, second));
  if (evaluated) {
    FUZZ_CHECK(!first.metricSet || std::isfinite(first.metric));
    FUZZ_CHECK(!first.englishSet || std::isfinite(first.english));
  }
  return 0;
}
