// The gauge node of dashboard layouts, configuration tabs and gauge
// templates: the input is the text of a box element. Its "gauge_info" reads
// into a new gauge's record, every text area lays out and formats whatever
// its numbers and format are, and what the record writes reads back to the
// same text.
#include <string>

#include "FuzzCommon.h"
#include "dashboard-model/GaugeInfo.h"
#include "dashboard-model/TextAreaLayout.h"
#include "foundation/YFormatValue.h"
#include "foundation/YXmlFunctions.h"

namespace {

// Text as wide as its size times its length, as high as its size.
class PlainFonts : public TextAreaFonts {
 public:
  void BuildFont(int32_t size) override {
    m_size = size;
    ++builds;
  }
  TextExtent Measure(const std::string& text) override { return {m_size * int(text.size()), m_size}; }
  int builds = 0;

 private:
  int32_t m_size = 0;
};

std::string Written(const GaugeInfo& info) {
  YTinyXmlDocument* document = YXmlNewDocument();
  WriteGaugeInfo(YXmlCreateRootElement(document, "gauge"), info);
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Empty when the text is no document.
std::string ReadAndWrite(const char* text, bool layOut) {
  YTinyXmlDocument* document = YXmlLoadString(text);
  if (!document) return std::string();
  GaugeInfo info;
  ReadGaugeInfo(YXmlGetRootElement(document), info);
  YXmlFreeDocument(document);
  if (layOut)
    for (const DashboardTextArea& area : info.textAreas) {
      PlainFonts fonts;
      const TextAreaPlacement place = LayOutTextArea(area, "123", info.area, area.autoSizeFont, fonts);
      // The search starts at 101 at most and never runs back past 0.
      FUZZ_CHECK(fonts.builds <= 104);
      FUZZ_CHECK(place.fontSize >= 0 && place.fontSize <= 1000);
      YFormatValue(area.format.c_str(), 1.5);
      YFormatValue(area.format.c_str(), int64_t(info.multiplier));
      YFormatValue(area.format.c_str(), "RPM");
    }
  return Written(info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string once = ReadAndWrite(input.c_str(), true);
  if (once.empty()) return 0;
  FUZZ_CHECK(ReadAndWrite(once.c_str(), false) == once);
  return 0;
}
