/*
 * Checks how a vehicle record is written to XML, read back and cleared, and when a change to it
 * marks the configuration as modified. Fill gives a record recognisable values, Text turns a
 * written element into the characters a file would hold, and the Modified counter from the base
 * fixture shows which calls count as changes. Because Fill itself changes the record, the counter
 * is reset before a step whose marks are to be measured.
 */
#include "app/config/VehicleInfoData.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/config/ConfigRecordTest.h"

namespace {

class VehicleInfoDataTest : public ConfigRecordTest {
 protected:
  // The element's text as the configuration file holds it.
  static std::string Text(YXmlNode element) {
    // The element is attached to a document that is freed here, so callers pass a fresh WriteXml
    // result and do not use it afterwards. Anything saved ahead of the root is cut off, so the
    // expected text can start at "<r>".
    YTinyXmlDocument* document = YXmlNewDocument();
    YXmlAppendChild(YXmlCreateRootElement(document, "r"), element);
    YString text;
    YXmlSaveString(text, document);
    YXmlFreeDocument(document);
    const std::string all = text.c_str();
    const size_t start = all.find("<r>");
    return start == std::string::npos ? "" : all.substr(start);
  }

  // Every field set to a value of its own.
  static void Fill(VehicleInfoData& record) {
    // The field's number makes each text unique, so swapped fields show up: field 3 holds "t3
    // <&>". The markup characters also force the writer to escape and the reader to restore them.
    for (int field = 0; field < VehicleInfoData::kTextFieldCount; ++field)
      record.SetText(VehicleInfoData::TextField(field), wxString::Format("t%d <&>", field));
    record.SetWeightPounds(3000);
    record.SetWeightKilograms(1000);
  }
};

TEST_F(VehicleInfoDataTest, ANewRecordWritesSixteenEmptyChildrenInOrder) {
  VehicleInfoData record;
  EXPECT_EQ(Text(record.WriteXml()),
            "<r>\n    <vehicle_info_data>\n        <vin></vin>\n        <registration></registration>\n"
            "        <vehicle_year></vehicle_year>\n        <vehicle_make></vehicle_make>\n"
            "        <vehicle_model></vehicle_model>\n        <engine></engine>\n"
            "        <transmission></transmission>\n        <weight_pounds>0</weight_pounds>\n"
            "        <weight_kilograms>0</weight_kilograms>\n        <vehicle_notes></vehicle_notes>\n"
            "        <owner_name></owner_name>\n        <owner_address></owner_address>\n"
            "        <owner_phone></owner_phone>\n        <owner_fax></owner_fax>\n"
            "        <owner_email></owner_email>\n        <owner_notes></owner_notes>\n"
            "    </vehicle_info_data>\n</r>\n");
  EXPECT_EQ(Modified(), 0);
}

// Every field but the type survives the file; the type is held in memory only.
TEST_F(VehicleInfoDataTest, RoundTripsEveryFieldButTheType) {
  VehicleInfoData record;
  Fill(record);
  // Adds a line break and a two-byte UTF-8 letter, which the numbered texts do not contain.
  record.SetOwnerAddress(wxString::FromUTF8("1 Main St\nD\xC3\xBCsseldorf"));
  YXmlNode element = record.WriteXml();
  EXPECT_EQ(Text(record.WriteXml()).find("vehicle_type"), std::string::npos);

  VehicleInfoData read;
  // The target starts out full, so a field that ReadXml forgot would keep its old value. That is
  // how the vehicle type is shown to be cleared.
  Fill(read);
  // Fill has marked the configuration; from here on the counter measures ReadXml alone.
  Modified() = 0;
  read.ReadXml(element);
  YXmlDeleteElement(element);
  EXPECT_EQ(Modified(), 0);
  for (int field = 0; field < VehicleInfoData::kTextFieldCount; ++field) {
    const auto f = VehicleInfoData::TextField(field);
    SCOPED_TRACE(field);
    EXPECT_EQ(read.GetText(f), f == VehicleInfoData::kVehicleType ? wxString() : record.GetText(f));
  }
  EXPECT_EQ(read.GetVehicleType(), "");
  EXPECT_EQ(read.GetOwnerAddress(), wxString::FromUTF8("1 Main St\nD\xC3\xBCsseldorf"));
  // The weights are kept as given: the record does not check that they agree.
  EXPECT_EQ(read.GetWeightPounds(), 3000u);
  EXPECT_EQ(read.GetWeightKilograms(), 1000u);
}

// A missing, misnamed or partial element: what is absent reads as empty or 0.
TEST_F(VehicleInfoDataTest, ReadsWhatTheElementHoldsAndClearsTheRest) {
  // The text "abc" is not a number and reads as 0, while 1200 beside it is kept. The second
  // element differs from the first in letter case only and must not be taken for a record.
  YXmlNode root = Parse(
      "<r><vehicle_info_data><vin>1FTEST</vin><weight_pounds>abc</weight_pounds><weight_kilograms>1200"
      "</weight_kilograms><owner_name>Ann &amp; Bo</owner_name></vehicle_info_data>"
      "<Vehicle_Info_Data><vin>2</vin></Vehicle_Info_Data></r>");
  const struct {
    const char* name;
    YXmlNode element;
    const char* vin;
    const char* owner;
    uint32_t kilograms;
  } cases[] = {
      {"the record", YXmlFindChild(root, "vehicle_info_data"), "1FTEST", "Ann & Bo", 1200},
      {"another name's case", YXmlFindChild(root, "Vehicle_Info_Data"), "", "", 0},
      {"none", nullptr, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleInfoData record;
    Fill(record);
    record.ReadXml(c.element);
    EXPECT_EQ(record.GetVin(), c.vin);
    EXPECT_EQ(record.GetOwnerName(), c.owner);
    EXPECT_EQ(record.GetWeightKilograms(), c.kilograms);
    EXPECT_EQ(record.GetWeightPounds(), 0u);
    EXPECT_EQ(record.GetEngine(), "");
    EXPECT_EQ(record.GetVehicleType(), "");
  }
}

// The cases share one record and run in order, each starting from what the one before left. "The
// same text" gives 0 marks only because "Honda" was set just before it, so moving a case changes
// the expected numbers. Clear empties the record without a mark, and setting "HONDAS" again
// afterwards counts as a change.
TEST_F(VehicleInfoDataTest, MarksTheConfigurationModifiedOnlyForChanges) {
  VehicleInfoData record;
  const struct {
    const char* name;
    void (*change)(VehicleInfoData&);
    int marks;
  } cases[] = {
      {"a new text", [](VehicleInfoData& r) { r.SetVehicleMake("Honda"); }, 1},
      {"the same text", [](VehicleInfoData& r) { r.SetVehicleMake("Honda"); }, 0},
      {"only letter case differs", [](VehicleInfoData& r) { r.SetVehicleMake("HONDA"); }, 1},
      {"a longer text", [](VehicleInfoData& r) { r.SetVehicleMake("HONDAS"); }, 1},
      {"the type", [](VehicleInfoData& r) { r.SetVehicleType("Sedan"); }, 1},
      {"a new weight", [](VehicleInfoData& r) { r.SetWeightPounds(3000); }, 1},
      {"the same weight", [](VehicleInfoData& r) { r.SetWeightPounds(3000); }, 0},
      {"the other weight", [](VehicleInfoData& r) { r.SetWeightKilograms(3000); }, 1},
      {"clearing", [](VehicleInfoData& r) { r.Clear(); }, 0},
      {"after clearing", [](VehicleInfoData& r) { r.SetVehicleMake("HONDAS"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Modified() = 0;
    c.change(record);
    EXPECT_EQ(Modified(), c.marks);
  }
  EXPECT_EQ(record.GetVehicleMake(), "HONDAS");
  EXPECT_EQ(record.GetWeightPounds(), 0u);
}

}  // namespace
