// Value formats read from dashboard, template and run files. The input: a
// kind byte (its fourth bit picks the labels' rules), eight value bytes, then
// the format text. Any format is safe to use; a refused one gives exactly the
// default format's text, and no text grows beyond what three-digit widths and
// precisions allow.
#include <cstring>
#include <string>

#include "FuzzCommon.h"
#include "foundation/YFormatValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t kindByte = input.Byte();
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | input.Byte();
  const std::vector<uint8_t> rest = input.RestBytes();
  const std::string format(rest.begin(), rest.end());
  const char* text = format.c_str();
  const YFormatRules rules = (kindByte & 8) ? kYFormatLabelRules : YFormatRules();

  std::string shown, fallback;
  YFormatKind kind;
  switch (kindByte % 3) {
    case 0: {
      double value;
      std::memcpy(&value, &bits, sizeof value);
      kind = YFormatKind::kDouble;
      shown = YFormatValue(text, value, rules);
      fallback = YFormatValue("%g", value);
      break;
    }
    case 1:
      kind = YFormatKind::kInteger;
      shown = YFormatValue(text, int64_t(bits), rules);
      fallback = YFormatValue("%d", int64_t(bits));
      break;
    default: {
      const std::string value(reinterpret_cast<const char*>(&bits), 8);
      kind = YFormatKind::kText;
      shown = YFormatValue(text, value.c_str(), rules);
      fallback = YFormatValue("%s", value.c_str());
      break;
    }
  }
  if (!YFormatAccepts(text, kind, rules)) FUZZ_CHECK(shown == fallback);
  // One conversion of at most 999 + 999 + 309 characters beside the format's own.
  FUZZ_CHECK(shown.size() <= format.size() + 2400);
  return 0;
}
