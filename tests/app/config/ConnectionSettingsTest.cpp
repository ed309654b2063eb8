/*
 * Checks how connection settings are written to a connection_info_data element and read back, and
 * which setter calls count as a modification. A test puts values into the fixture's object, runs
 * WriteXml or ReadXml, and compares the getters or the child elements. Values that differ from the
 * defaults are often set first, so that a result can only come from the call under test. The
 * number from Modified tells a real change from a repeated value.
 */
#include "app/config/ConnectionSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigRecordTest.h"

namespace {

class ConnectionSettingsTest : public ConfigRecordTest {
 protected:
  ConnectionSettings settings;
};

TEST_F(ConnectionSettingsTest, ResetRecordWritesTheDefaultsInOrder) {
  // Moves the interval away from its default, so the 3000 expected below shows that SetDefaults
  // really puts it back.
  settings.SetKeepAliveInterval(1);
  settings.SetDefaults();
  YXmlNode element = settings.WriteXml();
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(YXmlGetName(element), "connection_info_data");
  const struct {
    const char* name;
    const char* text;
  } children[] = {
      {"primary_ecu", "0"},
      {"vehicle_module_info_v1", ""},
      {"iso_kwp_keep_alive_interval", "3000"},
      {"obdii_response_timeout", "200"},
      {"disable_mode_09_support", "no"},
      {"elm_response_timeout", "200"},
  };
  ASSERT_EQ(YXmlGetChildCount(element), 6);
  for (int32_t i = 0; i < 6; ++i) {
    YXmlNode child = YXmlGetChildAt(element, i);
    EXPECT_STREQ(YXmlGetName(child), children[i].name);
    // An element without text may give a null pointer, which std::string must not be built from,
    // so null is compared as empty text.
    const char* text = YXmlGetText(child);
    EXPECT_EQ(std::string(text ? text : ""), children[i].text) << children[i].name;
  }
  YXmlDeleteElement(element);
}

TEST_F(ConnectionSettingsTest, AbsentChildrenKeepTheirDefaults) {
  // None of these three is a default. The read must reset what the element leaves out, so 0x7E8
  // becomes 0, while 900 becomes the 500 in the element.
  settings.SetPrimaryEcuAddress(0x7E8);
  settings.SetVehicleModuleInfoXml("<x/>");
  settings.SetResponseTimeout(900);
  settings.ReadXml(Parse("<connection_info_data><obdii_response_timeout>500</obdii_response_timeout>"
                         "</connection_info_data>"));
  EXPECT_EQ(settings.GetResponseTimeout(), 500u);
  EXPECT_EQ(settings.GetKeepAliveInterval(), 3000u);
  EXPECT_EQ(settings.GetPrimaryEcuAddress(), 0u);
  EXPECT_TRUE(settings.GetVehicleModuleInfoXml().IsEmpty());
  EXPECT_FALSE(settings.GetDisableMode09Support());
}

TEST_F(ConnectionSettingsTest, ReadingAFullElementAndNoneAtAll) {
  // After the read the id is neither this one nor the FORD in the element: that child is ignored
  // and the id goes back to its default.
  settings.SetDiagnosticSystemId("GM_CLASS2");
  settings.ReadXml(Parse("<connection_info_data><primary_ecu>2024</primary_ecu>"
                         "<vehicle_module_info_v1>modules</vehicle_module_info_v1>"
                         "<iso_kwp_keep_alive_interval>  +2500ms</iso_kwp_keep_alive_interval>"
                         "<disable_mode_09_support>yes</disable_mode_09_support>"
                         "<diagnostic_system_id>FORD</diagnostic_system_id></connection_info_data>"));
  EXPECT_EQ(settings.GetPrimaryEcuAddress(), 2024u);
  EXPECT_EQ(settings.GetVehicleModuleInfoXml(), "modules");
  // Leading blanks and a plus sign are accepted and the number ends at the first letter, so "
  // +2500ms" gives 2500.
  EXPECT_EQ(settings.GetKeepAliveInterval(), 2500u);
  EXPECT_TRUE(settings.GetDisableMode09Support());
  EXPECT_EQ(settings.GetDiagnosticSystemId(), "OBDII_GENERIC");

  // A null element acts like one without children: the 2024 and the yes from the read before must
  // not survive it.
  settings.ReadXml(nullptr);
  EXPECT_EQ(settings.GetPrimaryEcuAddress(), 0u);
  EXPECT_FALSE(settings.GetDisableMode09Support());
}

TEST_F(ConnectionSettingsTest, WrittenValuesReadBack) {
  settings.SetPrimaryEcuAddress(0x7E9);
  // The value holds a tag with the child's own name and a bare ampersand, and must come back as
  // the same text rather than as a nested element.
  settings.SetVehicleModuleInfoXml("<vehicle_module_info_v1 a=\"1\"/> & text");
  settings.SetKeepAliveInterval(4000);
  settings.SetResponseTimeout(150);
  settings.SetDisableMode09Support(true);
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "vexdral_configuration_data");
  YXmlAppendChild(root, settings.WriteXml());
  ConnectionSettings read;
  read.ReadXml(YXmlFindChild(root, "connection_info_data"));
  EXPECT_EQ(read.GetPrimaryEcuAddress(), 0x7E9u);
  EXPECT_EQ(read.GetVehicleModuleInfoXml(), "<vehicle_module_info_v1 a=\"1\"/> & text");
  EXPECT_EQ(read.GetKeepAliveInterval(), 4000u);
  EXPECT_EQ(read.GetResponseTimeout(), 150u);
  EXPECT_TRUE(read.GetDisableMode09Support());
  YXmlFreeDocument(document);
}

TEST_F(ConnectionSettingsTest, OnlyAChangedValueMarksTheConfiguration) {
  settings.SetKeepAliveInterval(3000);
  settings.SetDiagnosticSystemId("OBDII_GENERIC");
  settings.SetDisableMode09Support(false);
  EXPECT_EQ(Modified(), 0);
  settings.SetKeepAliveInterval(2000);
  EXPECT_EQ(Modified(), 1);
  settings.SetKeepAliveInterval(2000);
  settings.SetVehicleModuleInfoXml("a");
  settings.SetVehicleModuleInfoXml("a");
  // Of the last three calls only the first "a" differs from what is stored, so the count rises
  // from 1 to 2.
  EXPECT_EQ(Modified(), 2);
}

}  // namespace
