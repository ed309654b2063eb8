// What the trouble codes tab and the extra information dialog show, from
// tables, without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/diagnostics/TroubleCodeRules.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Capital hex digits after a dollar sign, padded to two: 0 gives $00 and 232 gives $E8. Longer
// addresses are not cut, as the eight digits of 0x18DAF110 show.
TEST(TroubleCodeRules, EcuAddressesShowAtLeastTwoHexDigits) {
  const std::pair<uint32_t, const char*> cases[] = {{16, "$10"}, {232, "$E8"}, {0x7E8, "$7E8"}, {0, "$00"},
                                                    {0x18DAF110, "$18DAF110"}};
  for (const auto& c : cases) EXPECT_EQ(S(FormatEcuAddress(c.first)), c.second) << c.first;
}

// Lets the tables below write their codes inline, as TroubleCodeArray is filled one Add at a time.
TroubleCodeArray CodeList(std::initializer_list<TroubleCodeItem> items) {
  TroubleCodeArray list;
  for (const TroubleCodeItem& item : items) list.Add(item);
  return list;
}

// One call of BuildTroubleCodeRows and its result. A status of 0 is a read that worked; pending
// picks the placeholder for an empty list. Each expected row holds code, description and ECU, in
// that order.
struct RowsCase {
  const char* name;
  TroubleCodeArray codes;
  uint32_t status;
  bool pending;
  std::vector<std::vector<std::string>> rows;
};

TEST(TroubleCodeRules, RowsAndPlaceholders) {
  // The second code has no description and a short address, so one row covers both the replacement
  // text and the two-digit form: 232 is 0xE8.
  const TroubleCodeArray two = CodeList({{"P0133", "Oxygen sensor responds too slowly", 0x7E8}, {"P1234", "", 232}});
  const RowsCase cases[] = {
      {"codes", two, 0, false,
       {{"P0133", "Oxygen sensor responds too slowly", "$7E8"}, {"P1234", "Unknown Diagnostic Trouble Code", "$E8"}}},
      {"no stored codes", {}, 0, false, {{"", "No Trouble Codes Detected", ""}}},
      {"no pending codes", {}, 0, true, {{"", "No Pending Codes Detected", ""}}},
      {"stored read failed", {}, 201, false, {{"", "Unable to read trouble codes (see the console).", ""}}},
      {"pending read failed", {}, 203, true, {{"", "Unable to read trouble codes (see the console).", ""}}},
  };
  for (const RowsCase& c : cases) {
    std::vector<std::vector<std::string>> rows;
    // An empty list still gives one row, with its text in the description and the other two cells
    // empty. A failed read has the same text for stored and pending codes.
    for (const TroubleCodeRow& row : BuildTroubleCodeRows(c.codes, c.status, c.pending))
      rows.push_back({S(row.code), S(row.description), S(row.ecu)});
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

TEST(TroubleCodeRules, LampState) {
  struct Case {
    const char* name;
    // The initialisers below stand for: lamp value read, lamp on, codes read successfully, number
    // of stored codes.
    LampInputs inputs;
    int expected;
  };
  // A lit lamp or any stored code gives CHECK, whatever else is known. Failing that, a successful
  // read of the codes gives OK, even when the lamp was not read. A lamp read as off does not give
  // OK by itself: after a failed read of the codes the state is unknown.
  const Case cases[] = {
      {"nothing read yet", {}, LAMP_UNKNOWN},
      {"stored codes, lamp read off", {true, false, true, 2}, LAMP_CHECK},
      {"stored codes, lamp not read", {false, false, true, 1}, LAMP_CHECK},
      {"no codes, lamp off", {true, false, true, 0}, LAMP_OK},
      {"no codes, lamp not read", {false, false, true, 0}, LAMP_OK},
      {"no stored codes but lamp on", {true, true, true, 0}, LAMP_CHECK},
      // A failed read shows nothing of the one before.
      {"failed read, lamp read off", {true, false, false, 0}, LAMP_UNKNOWN},
      {"failed read, lamp not read", {false, false, false, 0}, LAMP_UNKNOWN},
      {"failed read, lamp on", {true, true, false, 0}, LAMP_CHECK},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideLampState(c.inputs), c.expected) << c.name;
}

TEST(TroubleCodeRules, LampStyles) {
  struct Case {
    int state;
    int red, green, blue;
    const char* caption;
  };
  // States outside the three known ones, such as 7 and -1, get the grey style with no caption.
  const Case cases[] = {
      {LAMP_UNKNOWN, 96, 96, 96, ""}, {LAMP_CHECK, 255, 102, 0, "CHECK"}, {LAMP_OK, 0, 204, 0, "OK"},
      {7, 96, 96, 96, ""},           {-1, 96, 96, 96, ""},
  };
  for (const Case& c : cases) {
    const LampStyle style = GetLampStyle(c.state);
    // Compared as vectors so that a mismatch prints all three colour parts at once.
    EXPECT_EQ((std::vector<int>{style.red, style.green, style.blue}), (std::vector<int>{c.red, c.green, c.blue}))
        << c.state;
    EXPECT_EQ(S(style.caption), c.caption) << c.state;
  }
}

TEST(TroubleCodeRules, LampImagePlace) {
  // The sizes fit nine tenths of the client, rounded, placed a twentieth in, rounded down: a
  // height of 50 gives 45 at 2, and a side of 15 gives 14 at 0. When either side is 1 the
  // rectangle is empty, which means no picture.
  const std::pair<wxSize, wxRect> cases[] = {
      {{100, 100}, {5, 5, 90, 90}}, {{15, 15}, {0, 0, 14, 14}}, {{200, 50}, {10, 2, 180, 45}},
      {{2, 2}, {0, 0, 2, 2}},       {{1, 1}, {}},               {{0, 0}, {}},
      {{100, 1}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPictureRect(c.first), c.second) << c.first.x << "x" << c.first.y;
}

TEST(TroubleCodeRules, ManufacturerListEndsWithGenericOnce) {
  // The chosen name comes first because the order is kept in the list. The check for "Generic"
  // ignores case, so "GENERIC" stands alone, while an empty choice stays in as an empty name.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {"", "Generic"}},
      {"Ford", {"Ford", "Generic"}},
      {"Generic", {"Generic"}},
      {"GENERIC", {"GENERIC"}},
  };
  for (const auto& c : cases) {
    const YArrayString list = BuildManufacturerList(c.first);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i).c_str());
    EXPECT_EQ(names, c.second) << c.first;
  }
}

// Gives the value column alone, in row order, so a case can state all seven values as one list.
std::vector<std::string> Values(const ObdDtcExtraInfoEvent& info, bool connected) {
  std::vector<std::string> values;
  for (const ExtraInfoRow& row : BuildExtraInfoRows(info, connected)) values.push_back(S(row.value));
  return values;
}

// Sets the marks and leaves the values at their defaults, so the cases can tell a zero that was
// read from a field that was not.
ObdDtcExtraInfoEvent AllRead() {
  ObdDtcExtraInfoEvent info;
  info.SetMilOnRead(true);
  info.SetFreezeFrameCodeRead(true);
  info.SetDistanceWithMilOnRead(true);
  info.SetWarmUpsSinceClearRead(true);
  info.SetDistanceSinceClearRead(true);
  info.SetTimeWithMilOnRead(true);
  info.SetTimeSinceClearRead(true);
  return info;
}

TEST(TroubleCodeRules, ExtraInfoRows) {
  ObdDtcExtraInfoEvent lampOn = AllRead();
  lampOn.SetMilOn(true);
  lampOn.SetFreezeFrameCode("P0420");
  lampOn.SetWarmUpsSinceClear(12);
  // Three of the seven fields are marked as read, and the other four must show N/A even though
  // their stored numbers are 0.
  ObdDtcExtraInfoEvent onlyWarmUps;
  onlyWarmUps.SetMilOn(true);
  onlyWarmUps.SetMilOnRead(true);
  onlyWarmUps.SetFreezeFrameCode("P0420");
  onlyWarmUps.SetFreezeFrameCodeRead(true);
  onlyWarmUps.SetWarmUpsSinceClear(12);
  onlyWarmUps.SetWarmUpsSinceClearRead(true);
  ObdDtcExtraInfoEvent farSinceClear = AllRead();
  // The largest 16-bit number is shown as an ordinary distance, not taken as a sign of a missing
  // value.
  farSinceClear.SetDistanceSinceClear(65535);
  // The code is marked as read but is empty. It is the one field where the mark is not enough: the
  // row shows N/A, while the numbers beside it show 0.
  ObdDtcExtraInfoEvent emptyCode = AllRead();
  ObdDtcExtraInfoEvent values = AllRead();
  values.SetMilOn(true);
  values.SetFreezeFrameCode("P0133");
  values.SetDistanceWithMilOn(85);
  values.SetWarmUpsSinceClear(40);
  values.SetDistanceSinceClear(1520);
  values.SetTimeWithMilOn(240);
  values.SetTimeSinceClear(3000);
  struct Case {
    const char* name;
    ObdDtcExtraInfoEvent info;
    bool connected;
    std::vector<std::string> values;
  };
  const std::string na = "N/A";
  // The same record appears twice, once with and once without a connection, so the N/A in the
  // second case comes from the connection alone.
  const Case cases[] = {
      {"read zeros show 0", lampOn, true, {"On", "P0420", "0 km", "12", "0 km", "0 min", "0 min"}},
      {"unread fields show N/A", onlyWarmUps, true, {"On", "P0420", na, "12", na, na, na}},
      {"65535 since clear", farSinceClear, true, {"Off", na, "0 km", "0", "65535 km", "0 min", "0 min"}},
      {"an empty code read", emptyCode, true, {"Off", na, "0 km", "0", "0 km", "0 min", "0 min"}},
      {"nothing received yet", ObdDtcExtraInfoEvent(), true, {na, na, na, na, na, na, na}},
      {"not connected", values, false, {na, na, na, na, na, na, na}},
      {"all values, distances in km and times in minutes", values, true,
       {"On", "P0133", "85 km", "40", "1520 km", "240 min", "3000 min"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Values(c.info, c.connected), c.values) << c.name;

  std::vector<std::string> descriptions;
  // The descriptions are checked in order because the rows pair each one with its value by
  // position in the table.
  for (const ExtraInfoRow& row : BuildExtraInfoRows(values, true)) descriptions.push_back(S(row.description));
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Malfunction Indicator Lamp (MIL) Status:",
                                                    "DTC that caused freeze frame data storage:",
                                                    "Distance travelled while MIL is activated:",
                                                    "Number of warm-ups since DTCs cleared:",
                                                    "Distance travelled since DTCs cleared:",
                                                    "Minutes run by the engine while MIL is activated:",
                                                    "Time since DTCs cleared:"}));
}

// Shared by both sections of the report. The body is compared as a whole string, so the runs of
// spaces here must match the builder's output exactly.
const std::string kTableStart = "  <font face=Verdana size=-1>  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">"
                                "   <tr>    <th><b>DTC</b></th>    <th><b>Description</b></th>    <th><b>ECU</b></th>"
                                "   </tr>";
const std::string kTableEnd = "  </table>  </font>  <br>";

// Takes text that is already escaped and adds none of its own, so a test has to spell out the
// entities it expects. An empty cell still holds the &nbsp;.
std::string Cell(const std::string& text) { return "    <td valign=middle align=left>&nbsp;" + text + "    </td>"; }

TEST(TroubleCodeRules, ReportTablesEscapeEveryCell) {
  // One description carries all four characters that need escaping. The ampersand must become
  // &amp; once and must not change the entities made from the other three.
  const std::vector<TroubleCodeRow> stored = {{"P0133", "O2 <slow> & \"late\"", "$7E8"}};
  const std::vector<TroubleCodeRow> pending = {{"", "No Pending Codes Detected", ""}};
  // The stored codes come first, then the pending ones, each with its own heading and table. A
  // placeholder row is written like any other, with empty first and last cells.
  const std::string expected = "  <br>  <h3><u>Trouble&nbsp;Codes</u></h3><br>" + kTableStart + "   <tr>" +
                               Cell("P0133") + Cell("O2 &lt;slow&gt; &amp; &quot;late&quot;") + Cell("$7E8") +
                               "   </tr>" + kTableEnd + "  <br>  <h3><u>Pending&nbsp;Codes</u></h3><br>" +
                               kTableStart + "   <tr>" + Cell("") + Cell("No Pending Codes Detected") + Cell("") +
                               "   </tr>" + kTableEnd;
  EXPECT_EQ(S(BuildTroubleCodeReportBody(stored, pending)), expected);
}

TEST(TroubleCodeRules, DescriptionPage) {
  const std::string head = "<font face=Verdana><br><font size=+3><center><b>";
  const std::string table = "</b></center></font><br><br><br><table border=2 cellspacing=1 cellpadding=4 width=\"100%\">";
  // The second argument is expected to be finished table rows and goes in unchanged, so whoever
  // calls this has to hand over HTML.
  EXPECT_EQ(S(BuildDescriptionPage("P0133", "<tr><td><b>Generic</b></td><td>Slow</td></tr>")),
            head + "P0133 Description" + table + "<tr><td><b>Generic</b></td><td>Slow</td></tr></table></font>");
  // The code is plain text and is escaped in the heading. With no rows given, a cell with the
  // "unknown" text takes their place.
  EXPECT_EQ(S(BuildDescriptionPage("<P0133>", "")),
            head + "&lt;P0133&gt; Description" + table + "<td>Unknown Diagnostic Trouble Code</td></table></font>");
}

}  // namespace
