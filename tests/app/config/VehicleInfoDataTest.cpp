#include "app/config/VehicleInfoData.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/YXmlFunctions.h"

namespace {

// The element's text as it is saved.
std::string Text(YXmlNode element) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlAppendChild(YXmlCreateRootElement(document, "r"), element);
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  const std::string all = text.c_str();
  const size_t start = all.find("<r>");
  return start == std::string::npos ? "" : all.substr(start);
}

TEST(VehicleInfoDataTest, KeepsTheRecordItReadUntilCleared) {
  YTinyXmlDocument* source = YXmlLoadString(
      "<r><vehicle_info_data><vin>1FTEST</vin><weight_pounds>3000</weight_pounds><owner_name>Ann &amp; Bo"
      "</owner_name><later_field a=\"1\"><x/></later_field></vehicle_info_data>"
      "<other_name><vin>2</vin></other_name></r>");
  YXmlNode root = YXmlGetRootElement(source);
  const std::string empty = "<r>\n    <vehicle_info_data />\n</r>\n";
  const struct {
    const char* name;
    YXmlNode element;
    bool kept;
  } cases[] = {
      {"the record", YXmlFindChild(root, "vehicle_info_data"), true},
      {"another element", YXmlFindChild(root, "other_name"), false},
      {"none", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleInfoData record;
    record.ReadXml(YXmlFindChild(root, "vehicle_info_data"));
    record.ReadXml(c.element);
    const std::string written = Text(record.WriteXml());
    if (c.kept) {
      EXPECT_NE(written.find("<owner_name>Ann &amp; Bo</owner_name>"), std::string::npos) << written;
      EXPECT_NE(written.find("<later_field a=\"1\">"), std::string::npos) << written;
      EXPECT_EQ(Text(record.WriteXml()), written);
    } else {
      EXPECT_EQ(written, empty);
    }
    record.Clear();
    EXPECT_EQ(Text(record.WriteXml()), empty);
  }
  YXmlFreeDocument(source);
}

}  // namespace
