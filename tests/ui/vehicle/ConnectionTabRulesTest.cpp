/*
 * Checks the connection tab's rules as plain functions, with no window created. Most tests run a
 * table of inputs and expected answers through one loop and stream the input into the failure
 * message, so a failing row can be told apart. The module tree tests go through Texts, which
 * flattens a tree into lines so that a single comparison covers wording, order, nesting and icon
 * numbers. ReadModuleTree is given a VehicleModuleInfo in one test and a hand-written struct with
 * a failing getter in another.
 */
#include "ui/vehicle/ConnectionTabRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/database/VehicleModuleInfo.h"

namespace {

// Each row carries its own function pointer, so three clamps share one loop. The rows sit on both
// sides of a bound where it matters: 999 rises to 1000, 7000 drops to 5000, and 0x1FF, which is
// 511, drops to 255.
TEST(ConnectionTabRulesTest, TimingSettingsAndTheT16AddressAreHeldToTheirBounds) {
  const struct {
    uint32_t (*clamp)(uint32_t);
    uint32_t entered;
    uint32_t kept;
  } cases[] = {
      // The worker ignores a keep-alive below 1000, so none is kept.
      {ClampKeepAliveInterval, 100, 1000},  {ClampKeepAliveInterval, 999, 1000},
      {ClampKeepAliveInterval, 3000, 3000}, {ClampKeepAliveInterval, 7000, 5000},
      {ClampResponseTimeout, 0, 5},         {ClampResponseTimeout, 1, 5},
      {ClampResponseTimeout, 1000, 1000},   {ClampResponseTimeout, 1001, 1000},
      {ClampT16DestinationAddress, 0x1FF, 255}, {ClampT16DestinationAddress, 17, 17},
  };
  for (const auto& c : cases) EXPECT_EQ(c.clamp(c.entered), c.kept) << c.entered;
}

// Hours are neither wrapped at 24 nor split into days: 90000 seconds is 25 times 3600 and shows as
// 25:00:00. 3661 is one hour, one minute and one second, which puts a carry in each field.
TEST(ConnectionTabRulesTest, TheConnectedTimeCountsHoursPastADay) {
  const struct {
    int32_t seconds;
    const char* shown;
  } cases[] = {{0, "00:00:00"}, {3, "00:00:03"}, {3661, "01:01:01"}, {90000, "25:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatConnectedDuration(c.seconds), c.shown) << c.seconds;
}

// The two directions differ only for no input, which is labelled "None" but stored as "NONE". A
// text that matches no choice, the empty one included, falls back to that pair instead of being
// passed through.
TEST(ConnectionTabRulesTest, AuxInputTypesConvertByLabelWithoutRegardToCase) {
  const wxArrayString choices = GetAuxInputTypeChoiceList();
  EXPECT_EQ(std::vector<wxString>(choices.begin(), choices.end()),
            (std::vector<wxString>{"None", "LM-1", "AEM", "TechEdge", "Zeitronix", "KSN"}));
  const struct {
    const char* stored;
    const char* label;
  } labels[] = {{"zeitronix", "Zeitronix"}, {"LM-1", "LM-1"}, {"techedge", "TechEdge"}, {"KSN", "KSN"},
                {"NONE", "None"},           {"Innovate", "None"}, {"", "None"}};
  for (const auto& c : labels) EXPECT_EQ(GetAuxInputTypeLabel(c.stored), c.label) << c.stored;
  const struct {
    const char* label;
    const char* stored;
  } values[] = {{"None", "NONE"}, {"aem", "AEM"}, {"Zeitronix", "Zeitronix"}, {"", "NONE"}, {"COM1", "NONE"}};
  for (const auto& c : values) EXPECT_EQ(GetAuxInputTypeValue(c.label), c.stored) << c.label;
}

// The same unlisted port gives two answers because the fallback follows the flags: COM7 becomes
// AUTO where AUTO is offered and None where only None is.
TEST(ConnectionTabRulesTest, AStoredPortOutsideTheListShowsAsTheGroupsFallback) {
  EXPECT_FALSE(GetInterfacePortFlags().offerNone);
  EXPECT_TRUE(GetInterfacePortFlags().offerAuto);
  EXPECT_EQ(GetPortLabel("COM7", GetInterfacePortFlags()), "AUTO");
  EXPECT_EQ(GetPortLabel("AUTO", GetInterfacePortFlags()), "AUTO");
  EXPECT_TRUE(GetAuxInputPortFlags().offerNone);
  EXPECT_FALSE(GetAuxInputPortFlags().offerAuto);
  EXPECT_TRUE(GetAuxInputPortFlags().offerSerialPorts);
  EXPECT_EQ(GetPortLabel("COM7", GetAuxInputPortFlags()), "None");
}

// A module gives one line and its data items follow it, indented by two spaces. The number after #
// is the icon index, so a wrong icon fails the comparison just as a wrong text does.
std::vector<std::string> Texts(const std::vector<ModuleTreeModule>& modules) {
  std::vector<std::string> texts;
  for (const ModuleTreeModule& module : modules) {
    texts.push_back(module.item.text.utf8_string() + " #" + std::to_string(module.item.image));
    for (const ModuleTreeItem& data : module.data)
      texts.push_back("  " + data.text.utf8_string() + " #" + std::to_string(data.image));
  }
  return texts;
}

// Icons depend on the data name without regard to case: "vin" gets 1, "CalId" 2 and "CVN" 3, while
// a name with no icon of its own gets -1. Module rows carry 0. The address is padded to two hex
// digits, so 0x0A reads $0A.
TEST(ConnectionTabRulesTest, TheModuleTreeShowsEachModuleWithItsDataAndIconsByDataName) {
  VehicleModuleInfo info;
  info.SetModule(0x0A, "Body Module", 0);
  info.AddModuleData(0x0A, 1, "vin", "1VXDR3SMN0R000001");
  info.SetModule(0x7E8, "Engine Control Module", 0);
  info.AddModuleData(0x7E8, 1, "CalId", "VX-ECM-001");
  info.AddModuleData(0x7E8, 2, "CVN", "1A2B3C4D");
  info.AddModuleData(0x7E8, 3, "ECU Name", "ECM-EngineControl");
  EXPECT_EQ(Texts(ReadModuleTree(info)),
            (std::vector<std::string>{"$0A - Body Module #0", "  vin: 1VXDR3SMN0R000001 #1",
                                      "$7E8 - Engine Control Module #0", "  CalId: VX-ECM-001 #2",
                                      "  CVN: 1A2B3C4D #3", "  ECU Name: ECM-EngineControl #-1"}));
}

// A document whose second data item cannot be read.
struct DocumentWithAFailingItem {
  // These getters must keep the names and parameters that ReadModuleTree calls, since no base
  // class ties this struct to VehicleModuleInfo.
  uint32_t GetModuleCount() { return 1; }
  uint32_t GetModuleAddress(uint32_t) { return 0x7E9; }
  YString GetModuleName(uint32_t) { return "Transmission Control Module"; }
  uint32_t GetModuleDataCount(uint32_t) { return 3; }
  bool GetModuleData(uint32_t, uint32_t index, uint32_t& type, YString& name, YString& value) {
    // The out parameters stay unset on failure, so the caller may use them only after a true
    // answer.
    if (index == 1) return false;
    type = 0;
    name = "CALID";
    value = YString::FromFormat("TCM-%u", index);
    return true;
  }
};

// TCM-2 after TCM-0 proves that reading goes on past a failed index up to the reported count. The
// type is 0 here and the icon is still 2, so the name decides it.
TEST(ConnectionTabRulesTest, ADataItemTheDocumentCannotGiveIsSkipped) {
  DocumentWithAFailingItem document;
  EXPECT_EQ(Texts(ReadModuleTree(document)),
            (std::vector<std::string>{"$7E9 - Transmission Control Module #0", "  CALID: TCM-0 #2",
                                      "  CALID: TCM-2 #2"}));
}

// Without modules the list holds one placeholder with address 0, and it is selected whatever
// address is stored. Once modules exist, a stored address that is not among them, or 0, selects
// nothing (-1) and does not fall back to the first entry.
TEST(ConnectionTabRulesTest, ThePrimaryEcuListSelectsTheStoredAddressOnly) {
  VehicleModuleInfo info;
  const PrimaryEcuList none = ListPrimaryEcus(info, 0x7E8);
  ASSERT_EQ(none.entries.size(), 1u);
  EXPECT_EQ(none.entries[0].text, "Not Available");
  EXPECT_EQ(none.entries[0].address, 0u);
  EXPECT_EQ(none.selection, 0);

  info.SetModule(0x7E8, "Engine Control Module", 0);
  info.SetModule(0x7E9, "Transmission Control Module", 0);
  const PrimaryEcuList stored = ListPrimaryEcus(info, 0x7E9);
  ASSERT_EQ(stored.entries.size(), 2u);
  EXPECT_EQ(stored.entries[0].text, "$7E8 - Engine Control Module");
  EXPECT_EQ(stored.entries[1].address, 0x7E9u);
  EXPECT_EQ(stored.selection, 1);
  EXPECT_EQ(ListPrimaryEcus(info, 0x7E0).selection, -1);
  EXPECT_EQ(ListPrimaryEcus(info, 0).selection, -1);
}

}  // namespace
