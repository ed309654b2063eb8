// Validation information of database PIDs through the PID information document.
#include <gtest/gtest.h>

#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/database/VehiclePidInfo.h"

namespace {

// Puts the PID into the context's list under the identifier that the document uses to find it
// again. The tests never delete the returned pointer and use it only while the context lives.
ObdiiPidObdii* AddPid(ObdiiContext& context, const char* id) {
  auto* pid = new ObdiiPidObdii(&context);
  pid->SetUniqueId(id);
  context.GetPidList().Add(pid);
  return pid;
}

TEST(ValidationInfo, ValidEcusRoundTripThroughTheDocument) {
  ObdiiContext saved;
  const uint8_t bytes[] = {0x1A, 0xF8};
  // The raw value given here does not travel through the document: after loading, the address is
  // there but GetValidEcuRawValue fails for it.
  AddPid(saved, "SAE.RPM")->AddValidEcu(0x7E8, ObdiiRawValue(2, bytes, 16, 1));
  ObdiiPidObdii* speed = AddPid(saved, "SAE.VSS");
  speed->AddValidEcu(0x7E8, ObdiiRawValue());
  speed->AddValidEcu(0x7E9, ObdiiRawValue());
  // No valid ECU is added to this PID, so saving writes no entry for it.
  AddPid(saved, "SAE.MAP");
  VehiclePidInfo info;
  saved.GetPidList().SavePidInfo(info.GetPidSettingsElement());
  const YString text = info.SaveToString();
  // Addresses are written as lower-case hex digits without a prefix, so 0x7E9 becomes 7e9.
  EXPECT_NE(std::string::npos, std::string(text.c_str()).find("addr=\"7e9\""));
  EXPECT_EQ(std::string::npos, std::string(text.c_str()).find("SAE.MAP"));

  ObdiiContext loaded;
  ObdiiPidObdii* rpm = AddPid(loaded, "SAE.RPM");
  ObdiiPidObdii* vss = AddPid(loaded, "SAE.VSS");
  ObdiiPidObdii* map = AddPid(loaded, "SAE.MAP");
  // Gives the PID a state before loading; without it, the last check would pass even if loading
  // reset nothing.
  map->AddValidEcuAddress(0x10);
  VehiclePidInfo reread;
  ASSERT_TRUE(reread.LoadFromString(text));
  EXPECT_EQ(0, loaded.GetPidList().LoadPidInfo(reread.GetPidSettingsElement()));
  ASSERT_EQ(1u, rpm->GetValidEcuCount());
  EXPECT_EQ(0x7E8u, rpm->GetValidEcu(0));
  ASSERT_EQ(2u, vss->GetValidEcuCount());
  EXPECT_EQ(0x7E8u, vss->GetValidEcu(0));
  EXPECT_EQ(0x7E9u, vss->GetValidEcu(1));
  ObdiiRawValue raw;
  EXPECT_FALSE(rpm->GetValidEcuRawValue(0x7E8, raw));
  // Nothing mentioned it, so its earlier state is reset.
  EXPECT_FALSE(map->IsSupported());
}

TEST(ValidationInfo, SavingKeepsUnknownPidsAndDropsUnsupportedOnes) {
  VehiclePidInfo info;
  // One entry for each case: MFR.OTHER is not in the context and stays, SAE.MAP is there without a
  // valid ECU and is removed, and SAE.RPM has its old address 7ea replaced by 7e8.
  ASSERT_TRUE(info.LoadFromString(
      "<root_element><pid_info_v1><pid_settings>"
      "<pid id=\"MFR.OTHER\"><ecu addr=\"7e0\"/></pid>"
      "<pid id=\"SAE.MAP\"><ecu addr=\"7e8\"/></pid>"
      "<pid id=\"SAE.RPM\"><ecu addr=\"7ea\"/></pid>"
      "</pid_settings></pid_info_v1></root_element>"));
  ObdiiContext context;
  AddPid(context, "SAE.MAP");
  AddPid(context, "SAE.RPM")->AddValidEcuAddress(0x7E8);
  context.GetPidList().SavePidInfo(info.GetPidSettingsElement());
  const std::string text = info.SaveToString().c_str();
  EXPECT_NE(std::string::npos, text.find("MFR.OTHER"));
  EXPECT_EQ(std::string::npos, text.find("SAE.MAP"));
  EXPECT_NE(std::string::npos, text.find("addr=\"7e8\""));
  EXPECT_EQ(std::string::npos, text.find("7ea"));
}

TEST(ValidationInfo, LoadingSkipsZeroAndOtherElements) {
  VehiclePidInfo info;
  // Five children leave one address. 7E8 comes twice, in different case, and counts once; the zero
  // address, the unreadable zz and the element with another name add nothing.
  ASSERT_TRUE(info.LoadFromString(
      "<root_element><pid_info_v1><pid_settings><pid id=\"SAE.RPM\">"
      "<ECU addr=\"7E8\"/><ecu addr=\"0\"/><ecu addr=\"zz\"/><other addr=\"7e9\"/><ecu addr=\"7e8\"/>"
      "</pid></pid_settings></pid_info_v1></root_element>"));
  ObdiiContext context;
  ObdiiPidObdii* rpm = AddPid(context, "SAE.RPM");
  context.GetPidList().LoadPidInfo(info.GetPidSettingsElement());
  ASSERT_EQ(1u, rpm->GetValidEcuCount());
  EXPECT_EQ(0x7E8u, rpm->GetValidEcu(0));
}

}  // namespace
