/*
 * Takes the module and PID documents of a vehicle through their XML text: a document is filled or
 * loaded, saved to a string and often loaded into a second object, so that writing and reading are
 * checked against each other. The first keeps detected systems and a list of modules found by
 * address, with data items under each module; the second keeps validated systems and a settings
 * element that callers fill themselves. System names compare without regard to case in both.
 * Loading copes with foreign element names and missing attributes, but text that is not well
 * formed leaves an empty document.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"

namespace {

// A plain substring search: looking for ecu also finds ecu_list, which makes a check for absence
// stricter than the name of one element suggests.
bool Contains(const YString& text, const char* part) {
  return std::string(text.c_str()).find(part) != std::string::npos;
}

TEST(VehicleModuleInfo, ANewDocumentHoldsOnlyTheRootElement) {
  VehicleModuleInfo info;
  YString text = info.SaveToString();
  EXPECT_TRUE(Contains(text, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\""));
  EXPECT_TRUE(Contains(text, "root_element"));
  // The section for module data is absent until there is something to store in it.
  EXPECT_FALSE(Contains(text, "vehicle_module_info_v1"));
}

TEST(VehicleModuleInfo, InvalidTextLeavesAnEmptyDocument) {
  VehicleModuleInfo info;
  // Stored first to show that a failed load also discards what the document held before.
  info.SetModule(0x7E8, "Engine", 6);
  EXPECT_FALSE(info.LoadFromString("<root_element><unclosed>"));
  YString text = info.SaveToString();
  EXPECT_TRUE(Contains(text, "root_element"));
  EXPECT_FALSE(Contains(text, "ecu"));
  EXPECT_EQ(info.GetModuleCount(), 0u);
}

TEST(VehicleModuleInfo, ModulesRoundTripThroughText) {
  VehicleModuleInfo info;
  info.AddDetectedSystem("OBDII_GENERIC");
  // Differs from the first name only in case, so it is not stored again and two systems remain.
  info.AddDetectedSystem("obdii_generic");
  info.AddDetectedSystem("MAKER_SYSTEM");
  info.SetModule(0x7E8, "Engine", 0x14);
  info.SetModule(0x18DAF110, "Engine (29-bit)", 0x15);
  info.AddModuleData(0x7E8, 2, "VIN", "1FTYR10U0WPA00000");
  // An exact repeat is dropped, while the two CALID items below differ in value and both stay.
  // Module 0x7E8 therefore ends with three items.
  info.AddModuleData(0x7E8, 2, "VIN", "1FTYR10U0WPA00000");
  info.AddModuleData(0x7E8, 4, "CALID", "CAL-1");
  info.AddModuleData(0x7E8, 4, "CALID", "CAL-2");
  // There is no module 0x7E9, so the item is ignored; it does not create the module.
  info.AddModuleData(0x7E9, 4, "CALID", "no such module");
  YString text = info.SaveToString();
  EXPECT_TRUE(Contains(text, "module_address=\"7e8\""));
  // Protocols are written in hex like addresses: 0x14 appears as 14, not as 20.
  EXPECT_TRUE(Contains(text, "protocol=\"14\""));

  VehicleModuleInfo copy;
  ASSERT_TRUE(copy.LoadFromString(text));
  EXPECT_EQ(copy.GetDetectedSystems().GetCount(), 2u);
  EXPECT_TRUE(copy.IsSystemDetected("Maker_System"));
  ASSERT_EQ(copy.GetModuleCount(), 2u);
  EXPECT_EQ(copy.GetModuleAddress(0), 0x7E8u);
  EXPECT_EQ(copy.GetModuleAddress(1), 0x18DAF110u);
  // An index past the end gives address 0 instead of failing.
  EXPECT_EQ(copy.GetModuleAddress(2), 0u);
  EXPECT_STREQ(copy.GetModuleName(1), "Engine (29-bit)");
  EXPECT_TRUE(copy.HasModule(0x18DAF110));
  EXPECT_FALSE(copy.HasModule(0x7E9));
  EXPECT_EQ(copy.GetModuleDataCount(0x7E8), 3u);
  EXPECT_EQ(copy.GetModuleDataCount(0x7E9), 0u);
  uint32_t type = 0;
  YString name, value;
  ASSERT_TRUE(copy.GetModuleData(0x7E8, 2, type, name, value));
  EXPECT_EQ(type, 4u);
  EXPECT_STREQ(name, "CALID");
  EXPECT_STREQ(value, "CAL-2");
  EXPECT_FALSE(copy.GetModuleData(0x7E8, 3, type, name, value));
  // Saving the loaded copy gives the same text again, so loading neither loses nor adds anything.
  EXPECT_STREQ(copy.SaveToString(), text);
}

TEST(VehicleModuleInfo, SettingAKnownModuleRenamesItAndKeepsItsProtocol) {
  VehicleModuleInfo info;
  info.SetModule(0x7E8, "Engine", 0x14);
  // The address decides whether a module is known. Only the name is taken over from this call;
  // protocol 0x15 is ignored.
  info.SetModule(0x7E8, "Powertrain", 0x15);
  ASSERT_EQ(info.GetModuleCount(), 1u);
  EXPECT_STREQ(info.GetModuleName(0), "Powertrain");
  EXPECT_TRUE(Contains(info.SaveToString(), "protocol=\"14\""));
}

TEST(VehicleModuleInfo, ModulesOfAnotherBusAreRemovedWithTheirItems) {
  VehicleModuleInfo info;
  // The last module was written without its protocol: protocol 0.
  ASSERT_TRUE(info.LoadFromString(
      "<root_element><vehicle_module_info_v1><ecu_list>"
      "<ecu module_address=\"7e8\" protocol=\"6\"><ecu_data_info data_name=\"VIN\"/></ecu>"
      "<ecu module_address=\"10\" protocol=\"3\"><ecu_data_info data_name=\"CALID\"/></ecu>"
      "<ecu module_address=\"7e9\" protocol=\"6\"/><ecu module_address=\"18\" protocol=\"3\"/>"
      "<ecu module_address=\"20\"/></ecu_list></vehicle_module_info_v1></root_element>"));
  for (const uint32_t protocol : {0u, 3u, 6u}) EXPECT_TRUE(info.HasModuleOn(protocol)) << protocol;
  EXPECT_FALSE(info.HasModuleOn(4));
  // Removes 0x10 and 0x18 on protocol 3 and 0x20 on protocol 0. The last two are neighbours, so a
  // loop that stepped past the element after a removal would leave 0x20 behind.
  info.RemoveModulesNotOn(6);
  ASSERT_EQ(info.GetModuleCount(), 2u);
  EXPECT_EQ(info.GetModuleAddress(0), 0x7E8u);
  EXPECT_EQ(info.GetModuleAddress(1), 0x7E9u);
  EXPECT_EQ(info.GetModuleDataCount(0x7E8), 1u);
  EXPECT_FALSE(info.HasModuleOn(3));
  EXPECT_FALSE(Contains(info.SaveToString(), "CALID"));
}

TEST(VehicleModuleInfo, ReadsAnyWellFormedDocument) {
  VehicleModuleInfo info;
  // The root, the system entry and the first module have unusual element names and are still read,
  // because their place in the tree decides and not their name.
  ASSERT_TRUE(info.LoadFromString(
      "<other><vehicle_module_info_v1><module_info_detected_systems><any>A</any></module_info_detected_systems>"
      "<ecu_list><module module_address=\"7e8\"><ecu_data_info/></module><ecu module_name=\"No address\"/>"
      "<ecu module_address=\"7e0\"/></ecu_list></vehicle_module_info_v1></other>"));
  EXPECT_TRUE(info.IsSystemDetected("a"));
  EXPECT_EQ(info.GetModuleCount(), 3u);
  // A module without an address still counts and reads as address 0, the same value as an index
  // past the end, so only the count tells the two apart.
  EXPECT_EQ(info.GetModuleAddress(1), 0u);
  EXPECT_STREQ(info.GetModuleName(0), "");
  // Starts at 99 so that the default type 0 is seen to be stored by the call.
  uint32_t type = 99;
  YString name, value;
  ASSERT_TRUE(info.GetModuleData(0x7E8, 0, type, name, value));
  EXPECT_EQ(type, 0u);
  EXPECT_STREQ(name, "Unknown");
  EXPECT_STREQ(value, "None");
  // The defaults are not just returned to the caller: they also appear as attributes in the saved
  // text.
  YString text = info.SaveToString();
  EXPECT_TRUE(Contains(text, "data_name=\"Unknown\""));
  EXPECT_TRUE(Contains(text, "data_type=\"0\""));
  EXPECT_TRUE(Contains(text, "data_value=\"None\""));
  // Address 0x7E0 is already the third module, without a name, so this names the existing entry at
  // index 2.
  info.SetModule(0x7E0, "Named later", 0x14);
  EXPECT_STREQ(info.GetModuleName(2), "Named later");
}

TEST(VehicleModuleInfo, TextsKeepMarkupCharactersAndUtf8) {
  VehicleModuleInfo info;
  // Quotes, angle brackets and the ampersand have to be escaped when written and restored when
  // read, or the second document could not load the text or would hold another name.
  info.SetModule(0x7E8, "Moteur <\"A&B\"> é", 0x14);
  VehicleModuleInfo copy;
  ASSERT_TRUE(copy.LoadFromString(info.SaveToString()));
  EXPECT_STREQ(copy.GetModuleName(0), "Moteur <\"A&B\"> é");
}

TEST(VehiclePidInfo, ValidatedSystemsAndSettingsRoundTrip) {
  VehiclePidInfo info;
  info.AddValidatedSystem("OBDII_GENERIC");
  info.AddValidatedSystem("Obdii_Generic");
  // The element returned belongs to the document, so a child added to it is saved with the rest.
  YXmlAddTextChild(info.GetPidSettingsElement(), "pid", "settings of one PID");
  VehiclePidInfo copy;
  ASSERT_TRUE(copy.LoadFromString(info.SaveToString()));
  EXPECT_EQ(copy.GetValidatedSystems().GetCount(), 1u);
  EXPECT_TRUE(copy.IsSystemValidated("obdii_generic"));
  EXPECT_FALSE(copy.IsSystemValidated("OTHER"));
  EXPECT_STREQ(YXmlGetChildText(copy.GetPidSettingsElement(), "pid"), "settings of one PID");
  copy.Clear();
  EXPECT_TRUE(copy.GetValidatedSystems().IsEmpty());
}

}  // namespace
