/*
 * Drives a ConfigurationDocument through Open, Save, New and its modified flag, with a
 * RecordingConfigurationHost where the program has its main window. A test writes .cfg files into
 * a temporary folder of its own, lets a document work on them, and then checks the document's
 * state, the calls and messages the host recorded, and often the files on disk. The host is built
 * before the document that refers to it, so it also outlives that document. To see what a file
 * holds, the tests load it with the XML functions and compare plain text, while raw bytes serve to
 * show that a file is encoded or was left alone.
 */
#include "app/config/ConfigurationDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "RecordingConfigurationHost.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GuiTest.h"
#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "app/config/ConfigurationModified.h"
#include "foundation/YFileBounds.h"
#include "foundation/YXmlFunctions.h"
#include "tests/support/SizedDocument.h"

namespace {

// Gives the bytes as they lie on disk, without decoding. A file that cannot be opened gives an
// empty string, since the stream then yields nothing.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and the next
// line can already open the file. An existing file is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The plain XML text of a .cfg file, encoded or not.
std::string DecodedText(const std::string& path) {
  // The same loader takes an encoded file and a plain one, which lets the tests compare both as
  // text. A file that cannot be loaded gives an empty string.
  YTinyXmlDocument* document = YXmlLoadFile(path.c_str());
  if (!document) return std::string();
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Keeps a missing attribute, "(none)", apart from an empty one, "": a configuration saved without
// a password has the empty attribute. The value is copied into a string before the document that
// owns the attribute is freed.
std::string PasswordOf(const std::string& path) {
  YTinyXmlDocument* document = YXmlLoadFile(path.c_str());
  const char* value = YXmlGetAttribute(YXmlGetRootElement(document), "password");
  std::string password = value ? value : "(none)";
  YXmlFreeDocument(document);
  return password;
}

// Turns the list into standard strings in its own order, so one comparison checks content and
// order and prints both sides when it fails.
std::vector<std::string> Selected(ConfigurationDocument& document) {
  const YArrayString list = document.GetData().GetPidSelection().GetSelectedPidList();
  std::vector<std::string> ids;
  for (uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i).c_str());
  return ids;
}

// What New selects, in this order. A document that was just constructed has no selection at all
// until New or Open gives it one.
const std::vector<std::string> kDefaultPids = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// A .cfg text with the given root, password and data children.
std::string CfgText(const std::string& root, const std::string& password, const std::string& data) {
  // The parts go in unescaped: a password must not hold quotes, & or <, and the data must be
  // well-formed unless the test wants a damaged file.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<" + root + " password=\"" + password +
         "\">" + data + "</" + root + ">";
}

// The major version goes with the way tabs are written: the tests pair "1" with dashboard_a to
// dashboard_d and "2" with a dynamic_tab_list.
std::string DataElement(const std::string& major, const std::string& inner) {
  return "<vexdral_configuration_data><version major=\"" + major + "\" minor=\"0\" />" + inner +
         "</vexdral_configuration_data>";
}

// A fixture object is made for each test, and with it a new folder, so two tests can both write an
// empty.cfg without meeting.
class ConfigurationDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/cfgdocXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    // Fails the test when something cannot be removed. A test that takes write permission from a
    // folder has to give it back before it ends.
    const std::string command = "rm -rf '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }

  // Returns the full path, so a table of cases can write its file and name it in one expression.
  std::string WriteCfg(const std::string& name, const std::string& text) {
    WriteBytes(Path(name), text);
    return Path(name);
  }

  // A configuration with two tabs, alerts, a vehicle record, connection and
  // PID settings that differ from the defaults.
  void Fill(ConfigurationDocument& document, RecordingConfigurationHost& host) {
    YTinyXmlDocument* source = YXmlLoadString(
        "<r><classic><virtual_dashboard_layout><box id=\"1\">gauge</box></virtual_dashboard_layout></classic>"
        "<vector><qmk_kelvo_tree><layer/></qmk_kelvo_tree><vortyx_settings><zoom_factor>1.5</zoom_factor>"
        "</vortyx_settings></vector>"
        "<alerts_data><alerts_list><alert><name>Hot</name></alert></alerts_list></alerts_data>"
        "<vehicle_info_data><vin>1FTEST</vin><owner_name>Ann</owner_name></vehicle_info_data></r>");
    // The nodes below belong to the source document, which is freed before this method returns.
    // The host and the records must not depend on them afterwards, as the tests save later.
    YXmlNode root = YXmlGetRootElement(source);
    host.AddDashboardTab(DashboardTabKind::Classic, "My Gauges", YXmlFindChild(root, "classic"));
    // The title holds a two-byte UTF-8 letter, so a save or load that treats titles as plain ASCII
    // changes it and fails the round trip.
    host.AddDashboardTab(DashboardTabKind::Vector, wxString::FromUTF8("Vortyx \xC3\xA9"),
                         YXmlFindChild(root, "vector"));
    host.ReadAlertsList(YXmlFindChild(root, "alerts_data"));
    document.GetData().GetVehicleInfoData().ReadXml(YXmlFindChild(root, "vehicle_info_data"));
    YXmlFreeDocument(source);
    document.GetData().GetConnectionSettings().SetKeepAliveInterval(1234);
    // On a document that was just constructed this becomes the whole selection, because the
    // defaults come with New.
    document.GetData().GetPidSelection().SelectPid("SAE.LOAD_PCT");
    // The settings are for SAE.RPM, which is not selected here: they are stored by unique id,
    // apart from the selection.
    PidConfigEntry entry;
    entry.uniqueId = "SAE.RPM";
    entry.unitSystem = 1;
    entry.priority = 2;
    document.GetData().GetPidSelection().SetPidConfig(entry);
  }

  std::string folder;
};

// Saves a filled configuration, then opens it twice, once as encoded by Save and once as plain XML
// under the same extension. Both must give the same content, so the form has to be recognised from
// the bytes and not from the name.
TEST_F(ConfigurationDocumentTest, RoundTripsEncodedAndPlainWithStandInTabs) {
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  Fill(document, host);
  const std::string path = Path("saved.cfg");
  ASSERT_TRUE(document.Save(path));
  // The first four bytes mark the encoded form; a plain file would start with "<".
  EXPECT_EQ(ReadBytes(path).substr(0, 4), "QMKF");
  EXPECT_EQ(document.GetFileName(), path);
  EXPECT_FALSE(document.IsUntitled());
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(PasswordOf(path), "");
  const std::string written = DecodedText(path);
  const std::string plainPath = WriteCfg("plain.cfg", written);

  // A new host and document for each source, so nothing left from the first open can make the
  // second one pass.
  for (const std::string& source : {path, plainPath}) {
    SCOPED_TRACE(source);
    RecordingConfigurationHost reopenedHost;
    ConfigurationDocument reopened(reopenedHost);
    ASSERT_TRUE(reopened.Open(source));
    ASSERT_EQ(reopenedHost.tabs.size(), 2u);
    EXPECT_EQ(reopenedHost.tabs[0].title, "My Gauges");
    EXPECT_EQ(reopenedHost.tabs[0].kind, DashboardTabKind::Classic);
    EXPECT_EQ(reopenedHost.tabs[1].title, wxString::FromUTF8("Vortyx \xC3\xA9"));
    EXPECT_EQ(reopenedHost.tabs[1].kind, DashboardTabKind::Vector);
    EXPECT_EQ(reopened.GetData().GetConnectionSettings().GetKeepAliveInterval(), 1234u);
    EXPECT_TRUE(reopened.GetData().GetPidSelection().IsPidSelected("SAE.LOAD_PCT"));
    EXPECT_EQ(reopened.GetData().GetPidSelection().GetPidConfig(0).unitSystem, 1u);
    EXPECT_EQ(reopened.GetFileName(), source);
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_TRUE(reopenedHost.Called("PostPidInfoUpdate"));
    EXPECT_TRUE(reopenedHost.Called("BroadcastConfigurationChanged"));
    // Everything read, stand-ins included, is written back unchanged.
    const std::string again = Path("again.cfg");
    ASSERT_TRUE(reopened.Save(again));
    // Compared after decoding, so the check does not need two encodings of the same text to be
    // equal byte by byte.
    EXPECT_EQ(DecodedText(again), written);
  }
  // The comparison above would also hold if both saves dropped the same element. These searches
  // show that the values from Fill did reach the file.
  EXPECT_NE(written.find("<vin>1FTEST</vin>"), std::string::npos);
  EXPECT_NE(written.find("<zoom_factor>1.5</zoom_factor>"), std::string::npos);
  EXPECT_NE(written.find("<name>Hot</name>"), std::string::npos);
}

// A version 1 file has four fixed layouts instead of a tab list. Opening turns each into a Classic
// tab, and saving writes them as items of a version 2 list.
TEST_F(ConfigurationDocumentTest, VersionOneGivesFourClassicTabsAndSavesAsVersionTwo) {
  std::string layouts;
  for (const char* letter : {"a", "b", "c", "d"}) {
    // For "a" this gives <dashboard_a><box>a</box></dashboard_a>. The letter inside the box later
    // shows which layout ended up in which tab.
    layouts += std::string("<dashboard_") + letter + "><box>" + letter + "</box></dashboard_" + letter + ">";
  }
  const std::string path =
      WriteCfg("v1.cfg", CfgText("pyroltj2534_configuration_file", "", DataElement("1", layouts)));
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  // A tab from before the open has to go: the count below is four, not five.
  host.AddDashboardTab(DashboardTabKind::Vector, "Old", nullptr);
  ASSERT_TRUE(document.Open(path));
  ASSERT_EQ(host.tabs.size(), 4u);
  const char* titles[] = {"Dashboard A", "Dashboard B", "Dashboard C", "Dashboard D"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(host.tabs[i].title, titles[i]);
    EXPECT_EQ(host.tabs[i].kind, DashboardTabKind::Classic);
    EXPECT_TRUE(host.tabs[i].fromLayout);
  }
  int32_t major = 0;
  int32_t minor = 0;
  document.GetData().GetVersion(major, minor);
  // Loading keeps the version that was read. The 2 checked further down comes from Save alone.
  EXPECT_EQ(major, 1);

  const std::string saved = Path("v2.cfg");
  ASSERT_TRUE(document.Save(saved));
  YTinyXmlDocument* written = YXmlLoadFile(saved.c_str());
  YXmlNode data = YXmlFindChild(YXmlGetRootElement(written), "vexdral_configuration_data");
  YXmlNode version = YXmlFindChild(data, "version");
  EXPECT_STREQ(YXmlGetAttribute(version, "major"), "2");
  EXPECT_STREQ(YXmlGetAttribute(version, "minor"), "0");
  // The old element must be gone; a file with both forms would describe the same tabs twice.
  EXPECT_EQ(YXmlFindChild(data, "dashboard_a"), nullptr);
  YXmlNode list = YXmlFindChild(data, "dynamic_tab_list");
  ASSERT_EQ(YXmlGetChildCount(list), 4);
  for (int32_t i = 0; i < 4; ++i) {
    YXmlNode item = YXmlGetChildAt(list, i);
    EXPECT_STREQ(YXmlGetChildText(item, "tab_title"), titles[i]);
    EXPECT_EQ(YXmlGetChildUint32(item, "tab_type"), 1u);
    YXmlNode layout = YXmlFindChild(YXmlFindChild(item, "dynamic_tab_item_data"), "virtual_dashboard_layout");
    // Item 2 must hold 'a' + 2 = "c" and be titled Dashboard C, so a swap of layouts is noticed
    // even when the titles are in order.
    EXPECT_STREQ(YXmlGetChildText(layout, "box"), std::string(1, char('a' + i)).c_str());
  }
  YXmlFreeDocument(written);
}

// Both files carry the same valid data and differ in the root's name, so that name alone decides.
// Its letter case does not matter.
TEST_F(ConfigurationDocumentTest, RootNameDecidesWhetherTheFileIsAConfiguration) {
  const std::string data = DataElement("2", "<pid_config_data><selected_pid_list><pid>SAE.MAF</pid>"
                                            "</selected_pid_list></pid_config_data>");
  const std::string capital = WriteCfg("capital.cfg", CfgText("PYROLTJ2534_Configuration_FILE", "", data));
  const std::string other = WriteCfg("other.cfg", CfgText("virtual_dashboard_layout_file", "", data));

  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  ASSERT_TRUE(document.Open(capital));
  EXPECT_EQ(Selected(document), std::vector<std::string>{"SAE.MAF"});
  // An extra tab and the modified flag give the refused open something to lose.
  host.AddDashboardTab(DashboardTabKind::Classic, "Kept", nullptr);
  document.SetModified(true);

  // "No" would allow the changes to be thrown away. Even so the refused file must leave them,
  // which means that the root is checked before the old content is dropped.
  host.saveAnswer = wxNO;
  EXPECT_FALSE(document.Open(other));
  ASSERT_EQ(host.messages.size(), 1u);
  // This refusal has no reason line, unlike a file that could not be read.
  EXPECT_EQ(host.messages[0].text, "Invalid configuration file!\n\nFile: " + other);
  EXPECT_EQ(host.messages[0].caption, "Error");
  EXPECT_EQ(document.GetFileName(), capital);
  EXPECT_EQ(Selected(document), std::vector<std::string>{"SAE.MAF"});
  EXPECT_EQ(host.tabs.size(), 1u);
  EXPECT_TRUE(document.IsModified());
}

// Five items give two tabs and two messages. Types 1 and 2 load, the latter from an element with
// another name, as names of items are not checked. Type 3 is reported, an item without a type
// counts as type 0 and is reported too, and one without dynamic_tab_item_data is passed over
// silently. Open still succeeds.
TEST_F(ConfigurationDocumentTest, UnsupportedTabTypeIsReportedAndTheOtherItemsLoad) {
  const std::string tabs =
      "<dynamic_tab_list>"
      "<dynamic_tab_item><tab_title>One</tab_title><tab_type>1</tab_type><dynamic_tab_item_data/></dynamic_tab_item>"
      "<dynamic_tab_item><tab_title>Three</tab_title><tab_type>3</tab_type><dynamic_tab_item_data/></dynamic_tab_item>"
      "<dynamic_tab_item><tab_title>NoData</tab_title><tab_type>1</tab_type></dynamic_tab_item>"
      "<other_name><tab_title>Two</tab_title><tab_type>2</tab_type><dynamic_tab_item_data/></other_name>"
      "<dynamic_tab_item><tab_title>Untyped</tab_title><dynamic_tab_item_data/></dynamic_tab_item>"
      "</dynamic_tab_list>";
  const std::string path = WriteCfg("types.cfg", CfgText("pyroltj2534_configuration_file", "", DataElement("2", tabs)));
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  ASSERT_TRUE(document.Open(path));
  ASSERT_EQ(host.tabs.size(), 2u);
  EXPECT_EQ(host.tabs[0].title, "One");
  EXPECT_EQ(host.tabs[1].title, "Two");
  EXPECT_EQ(host.tabs[1].kind, DashboardTabKind::Vector);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Error: unsupported tab type 3!");
  EXPECT_EQ(host.messages[0].caption, "Config File Load Error");
  EXPECT_EQ(host.messages[1].text, "Error: unsupported tab type 0!");
}

// A root with the right name but no vexdral_configuration_data counts as opened. Nothing is
// replaced, yet the document takes the file's name and is no longer modified.
TEST_F(ConfigurationDocumentTest, FileWithoutDataKeepsTheContentAndTakesTheName) {
  const std::string path = WriteCfg("empty.cfg", CfgText("pyroltj2534_configuration_file", "", "<something/>"));
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  ASSERT_TRUE(document.New());
  document.GetData().GetPidSelection().SelectPid("SAE.MAF");
  host.AddDashboardTab(DashboardTabKind::Classic, "Stays", nullptr);
  host.saveAnswer = wxNO;
  ASSERT_TRUE(document.Open(path));
  // The five defaults from New and SAE.MAF; a reset would have left five or none.
  EXPECT_EQ(Selected(document).size(), 6u);
  EXPECT_EQ(host.tabs.size(), 1u);
  EXPECT_EQ(document.GetFileName(), path);
  EXPECT_FALSE(document.IsUntitled());
  EXPECT_FALSE(document.IsModified());
}

// A file the program refuses (decoding past its bound, which is not parsed;
// damaged; another kind of file; a refused password; unreadable) says why
// where it can, and changes nothing: the open configuration keeps its tabs,
// its content, its name and its flags.
TEST_F(ConfigurationDocumentTest, AFileThatCannotBeOpenedLeavesTheOpenConfigurationAsItWas) {
  // One more than the bound is the smallest size that must be refused, so a check that is off by
  // one shows here.
  const std::string large = Path("large.cfg");
  ASSERT_TRUE(sizedtest::WriteSizedDocument(large, YFileDecodedBound(YFileKind::Configuration) + 1, true,
                                            "pyroltj2534_configuration_file"));
  const std::string locked =
      WriteCfg("locked.cfg", CfgText("pyroltj2534_configuration_file", "Secret9", DataElement("2", "")));
  // What cannot be read even as root: a folder.
  const std::string folderPath = Path("folder.cfg");
  ASSERT_EQ(mkdir(folderPath.c_str(), 0700), 0);
  std::string random(4096, '\0');
  // A formula instead of a random generator gives the same bytes on every run. They start 0x00,
  // 0xEF, 0xDE, which is neither "<" nor the mark of an encoded file.
  for (size_t i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + i / 13) & 0xFF);
  const char* const kFailed = "Failed to open configuration file!";
  // Rows write their files while the table is built. The message's first line tells a file of
  // another kind from one that could not be read; the reason follows where there is one.
  const struct {
    const char* what;
    std::string path;
    bool answersPassword;
    const char* message;
    const char* reason;  // null: none
  } cases[] = {
      {"too large", large, true, kFailed, "file too large"},
      {"damaged encoded stream", WriteCfg("damaged.cfg", "QMKF\x01garbage"), true, kFailed, "the file is damaged"},
      {"damaged XML", WriteCfg("broken.cfg", "<pyroltj2534_configuration_file><vexdral_configuration_data>"), true,
       kFailed, "the file is damaged"},
      {"random bytes", WriteCfg("random.cfg", random), true, kFailed, "the file is damaged"},
      {"empty", WriteCfg("empty.cfg", ""), true, kFailed, "the file is empty"},
      {"another kind of file",
       WriteCfg("layout.cfg", CfgText("virtual_dashboard_layout_file", "", DataElement("2", ""))), true,
       "Invalid configuration file!", nullptr},
      {"wrong password", locked, true, kFailed, "the password is wrong or was not entered"},
      {"password prompt cancelled", locked, false, kFailed, "the password is wrong or was not entered"},
      {"missing", Path("missing.cfg"), true, kFailed, "No such file or directory"},
      {"unreadable (a folder)", folderPath, true, kFailed, "Is a directory"},
  };
  // One filled configuration is saved once and opened at the start of each case, so the later
  // checks have tabs, alerts and records to find.
  RecordingConfigurationHost source;
  ConfigurationDocument written(source);
  Fill(written, source);
  const std::string mine = Path("mine.cfg");
  ASSERT_TRUE(written.Save(mine));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingConfigurationHost host;
    ConfigurationDocument document(host);
    ASSERT_TRUE(document.Open(mine));
    const std::vector<std::string> selected = Selected(document);
    // The successful open above made calls that the end of this loop forbids, so they are dropped
    // first. Messages need no clearing, as that open shows none.
    host.calls.clear();
    host.passwordOk = c.answersPassword;
    // Differs from the password of locked.cfg in the case of one letter. Files without a password
    // do not ask for it.
    host.typedPassword = "secret9";
    EXPECT_FALSE(document.Open(c.path));
    ASSERT_EQ(host.messages.size(), 1u);
    // The message, the file and why; the path in the text, where it shows
    // whole.
    std::string text = std::string(c.message) + "\n\nFile: " + c.path;
    if (c.reason) text += "\nReason: " + std::string(c.reason);
    EXPECT_EQ(host.messages[0].text.utf8_string(), text);
    EXPECT_EQ(host.messages[0].caption, "Error");
    EXPECT_EQ(host.messages[0].tasksRunning, 0u) << "told once the open has ended";
    EXPECT_EQ(document.GetFileName(), mine);
    EXPECT_FALSE(document.IsUntitled());
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(host.tabs.size(), 2u);
    EXPECT_EQ(host.tabs[0].title, "My Gauges");
    EXPECT_FALSE(host.alerts.IsEmpty());
    EXPECT_EQ(Selected(document), selected);
    EXPECT_EQ(document.GetData().GetVehicleInfoData().GetVin(), "1FTEST");
    EXPECT_EQ(document.GetData().GetConnectionSettings().GetKeepAliveInterval(), 1234u);
    // State alone could look right if the content had been cleared and put back. These calls
    // belong to replacing a configuration, so their absence shows that the replacement was not
    // even begun.
    for (const char* call : {"CloseAllDashboardTabs", "ClearAlerts", "BroadcastConfigurationChanged",
                             "RefreshAllChildFrames", "PostPidInfoUpdate"})
      EXPECT_FALSE(host.Called(call)) << call;
  }
}

// First opens files with and without a password under several answers, then follows a clear
// password through Open and Save to its hashed form, and last checks that New removes it.
TEST_F(ConfigurationDocumentTest, PasswordsAreAskedComparedAndKeptHashed) {
  const std::string data = DataElement("2", "<pid_config_data><selected_pid_list><pid>SAE.MAF</pid>"
                                            "</selected_pid_list></pid_config_data>");
  const std::string clear = WriteCfg("clear.cfg", CfgText("pyroltj2534_configuration_file", "Secret9", data));
  // No password attribute at all, which must not lead to a prompt.
  const std::string none = WriteCfg("none.cfg", "<pyroltj2534_configuration_file>" + data +
                                                    "</pyroltj2534_configuration_file>");
  // The number of prompts matters as much as the result: a wrong password ends the open after one
  // prompt instead of asking again.
  struct Case {
    const char* name;
    std::string path;
    bool answersOk;
    const char* typed;
    bool opens;
    int prompts;
  } cases[] = {
      {"no password attribute", none, true, "", true, 0},
      {"right", clear, true, "Secret9", true, 1},
      {"wrong letter case", clear, true, "secret9", false, 1},
      {"cancelled", clear, false, "Secret9", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingConfigurationHost host;
    ConfigurationDocument document(host);
    host.passwordOk = c.answersOk;
    host.typedPassword = c.typed;
    EXPECT_EQ(document.Open(c.path), c.opens);
    EXPECT_EQ(host.passwordPrompts, c.prompts);
    if (c.opens) {
      EXPECT_EQ(Selected(document), std::vector<std::string>{"SAE.MAF"});
    } else {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].text.BeforeFirst('\n'), "Failed to open configuration file!");
      // The document was just constructed, so "as it was" means an empty selection and no name.
      EXPECT_TRUE(Selected(document).empty()) << "the configuration stays as it was";
      EXPECT_TRUE(document.IsUntitled());
    }
  }

  // A clear password comes back hashed, and the saved file still asks for it.
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  host.typedPassword = "Secret9";
  ASSERT_TRUE(document.Open(clear));
  const std::string saved = Path("hashed.cfg");
  ASSERT_TRUE(document.Save(saved));
  // The decoded text has to be searched as well, since an encoded file could hide a clear password
  // from a search of its bytes.
  EXPECT_EQ(DecodedText(saved).find("Secret9"), std::string::npos);
  EXPECT_EQ(ReadBytes(saved).find("Secret9"), std::string::npos);
  // rfind with position 0 can match at the start only, so this tests for the prefix and does not
  // search the rest.
  EXPECT_EQ(PasswordOf(saved).rfind("$pbkdf2-sha256$", 0), 0u);
  // "Secret" is the beginning of the right password. A comparison that stops early, or one that
  // cuts the text, would let it through.
  for (const char* typed : {"Secret9", "Secret"}) {
    RecordingConfigurationHost again;
    ConfigurationDocument reopened(again);
    again.typedPassword = typed;
    EXPECT_EQ(reopened.Open(saved), std::string(typed) == "Secret9") << typed;
  }
  // A new configuration has no password.
  host.saveAnswer = wxNO;
  ASSERT_TRUE(document.New());
  ASSERT_TRUE(document.Save(saved));
  EXPECT_EQ(PasswordOf(saved), "");
}

// Covers the answers to the save question. Cancel and a failed save leave everything in place; No,
// or Yes with a save that worked, goes on to an empty configuration with the default PIDs.
TEST_F(ConfigurationDocumentTest, NewOnAModifiedDocumentFollowsTheAnswer) {
  const std::string tabs =
      "<dynamic_tab_list><dynamic_tab_item><tab_type>1</tab_type><dynamic_tab_item_data/></dynamic_tab_item>"
      "</dynamic_tab_list>";
  const std::string path = WriteCfg("start.cfg", CfgText("pyroltj2534_configuration_file", "", DataElement("2", tabs)));
  // saveCall names the host call that "Yes" must cause: Save for a document with a file, SaveAs
  // for an untitled one, null for neither.
  struct Case {
    const char* name;
    bool untitled;
    int answer;
    bool saveSucceeds;
    bool result;
    const char* saveCall;
  } cases[] = {
      {"cancel", false, wxCANCEL, false, false, nullptr},
      {"no", false, wxNO, false, true, nullptr},
      {"yes", false, wxYES, true, true, "Save"},
      {"yes, untitled", true, wxYES, true, true, "SaveAs"},
      // The save failed or was cancelled: nothing is thrown away.
      {"yes, save failed", false, wxYES, false, false, "Save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingConfigurationHost host;
    ConfigurationDocument document(host);
    if (!c.untitled) {
      ASSERT_TRUE(document.Open(path));
    }
    // The setter marks the document modified, which is what makes New ask.
    document.GetData().GetPidSelection().SelectPid("SAE.MAF");
    ASSERT_TRUE(document.IsModified());
    host.calls.clear();
    host.saveAnswer = c.answer;
    // The rows where the save works and where it fails differ in this flag alone: a flag that is
    // still set after the save tells New to give up.
    host.onSave = [&](bool) {
      if (c.saveSucceeds) document.SetModified(false);
    };
    EXPECT_EQ(document.New(), c.result);
    // The && tests for null before the string is built, so a row without a saveCall expects false
    // here and on the next line.
    EXPECT_EQ(host.Called("Save"), c.saveCall && std::string(c.saveCall) == "Save");
    EXPECT_EQ(host.Called("SaveAs"), c.saveCall && std::string(c.saveCall) == "SaveAs");
    if (c.result) {
      EXPECT_EQ(Selected(document), kDefaultPids);
      EXPECT_TRUE(host.tabs.empty());
      EXPECT_TRUE(document.IsUntitled());
      EXPECT_FALSE(document.IsModified());
      EXPECT_EQ(document.GetFileName(), "");
      const std::vector<std::string> order = {"ClearAlerts", "BroadcastConfigurationChanged", "CloseAllDashboardTabs",
                                              "RefreshAllChildFrames", "UpdateTitle", "PostPidInfoUpdate"};
      // Other calls are left out, but repeated ones stay in, so the comparison fails on a wrong
      // order, a missing step and a step done twice.
      std::vector<std::string> seen;
      for (const std::string& call : host.calls)
        if (std::find(order.begin(), order.end(), call) != order.end()) seen.push_back(call);
      EXPECT_EQ(seen, order);
    } else {
      EXPECT_TRUE(document.IsModified());
      EXPECT_TRUE(document.GetData().GetPidSelection().IsPidSelected("SAE.MAF"));
      EXPECT_EQ(host.tabs.size(), c.untitled ? 0u : 1u);
      EXPECT_EQ(document.IsUntitled(), c.untitled);
    }
  }
}

// Counts the title updates the document posts to the main window.
class TitleCounter : public wxEvtHandler {
 public:
  // Posted events wait in the queue, so count stays behind until Drain has run.
  TitleCounter() {
    Bind(EVT_UPDATE_TITLE, [this](UpdateTitleEvent&) { ++count; });
  }
  // Handles every queued event.
  void Drain() { wxTheApp->ProcessPendingEvents(); }
  int count = 0;
};

// The three updates are the first SetModified(true), the first SetModified(false) and the final
// hook call. The repeated calls and the two setters find the flag already as they want it and post
// nothing.
TEST_F(ConfigurationDocumentTest, EveryChangeOfTheModifiedFlagPostsOneTitleUpdate) {
  SKIP_WITHOUT_DISPLAY();
  TitleCounter counter;
  SetMainEventTarget(&counter);
  {
    // The inner block ends the document's life while the counter is still the target, ready for
    // the check without a document.
    RecordingConfigurationHost host;
    ConfigurationDocument document(host);
    document.SetModified(true);
    document.SetModified(true);
    // Setters of the records mark the document through the hook.
    document.GetData().GetPidSelection().SelectPid("SAE.MAF");
    document.GetData().GetConnectionSettings().SetResponseTimeout(999);
    document.SetModified(false);
    document.SetModified(false);
    MarkConfigurationModified();
    EXPECT_TRUE(document.IsModified());
    counter.Drain();
    EXPECT_EQ(counter.count, 3);
  }
  // Without a document the hook marks nothing.
  MarkConfigurationModified();
  counter.Drain();
  EXPECT_EQ(counter.count, 3);
  // The counter is a local object; the global target must be cleared before it goes, or a later
  // post would reach a dead handler.
  SetMainEventTarget(nullptr);
}

// Tries several targets that cannot be written, first with a document that has a file, then with
// an untitled one. A failed save must neither take the new name nor clear the modified flag.
TEST_F(ConfigurationDocumentTest, AFailedSaveKeepsTheOldFileAndNameAndFlags) {
  const std::string readOnly = Path("read-only");
  ASSERT_EQ(mkdir(readOnly.c_str(), 0700), 0);
  const std::string old = readOnly + "/old.cfg";
  RecordingConfigurationHost host;
  ConfigurationDocument document(host);
  ASSERT_TRUE(document.Save(old));
  // Taken before any failure, so the end of the test can show that the good file was not cut short
  // or half written.
  const std::string before = ReadBytes(old);
  // Takes away the right to create files in the folder. Root ignores this, hence the access check
  // before the two targets that count on it.
  ASSERT_EQ(chmod(readOnly.c_str(), 0500), 0);
  // A folder that is a file fails for every user; a read-only folder only
  // when the tests do not run as root; a file that cannot grow (as on a full
  // disk, here a file-size limit) for every user. The box says why, in the
  // words of the call that failed.
  WriteBytes(Path("plain-file"), "x");
  // Without a value of its own a target has no size limit, so the first field pairs stay short and
  // one row alone sets 64 bytes.
  struct Target {
    std::string path;
    const char* reason;
    rlim_t sizeLimit = RLIM_INFINITY;
  };
  std::vector<Target> targets = {{Path("plain-file") + "/new.cfg", "Not a directory"},
                                 {old, "File too large", 64}};
  if (access(readOnly.c_str(), W_OK) != 0) {
    targets.push_back({old, "Permission denied"});
    targets.push_back({readOnly + "/new.cfg", "Permission denied"});
  }

  document.GetData().GetPidSelection().SelectPid("SAE.MAF");
  ASSERT_TRUE(document.IsModified());
  for (const Target& target : targets) {
    SCOPED_TRACE(target.path);
    host.messages.clear();
    {
      // The limit holds for the whole process, test output into a file included, so the block
      // lifts it before anything is checked or printed.
      ScopedFileSizeLimit limit(target.sizeLimit);
      EXPECT_FALSE(document.Save(target.path));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.utf8_string(),
              "Failed to save configuration file!\n\nFile: " + target.path + "\nReason: " + target.reason);
    EXPECT_EQ(host.messages[0].caption.utf8_string(), "Error");
    EXPECT_EQ(host.messages[0].tasksRunning, 0u) << "told once the save has ended";
    EXPECT_TRUE(document.IsModified());
    // The old name, not the target's, also where the two differ.
    EXPECT_EQ(document.GetFileName(), old);
    EXPECT_FALSE(document.IsUntitled());
  }
  EXPECT_EQ(ReadBytes(old), before);

  RecordingConfigurationHost fresh;
  ConfigurationDocument untitled(fresh);
  untitled.SetModified(true);
  // The first target fails for root too, so this part does not depend on who runs the tests.
  EXPECT_FALSE(untitled.Save(targets.front().path));
  EXPECT_TRUE(untitled.IsUntitled());
  EXPECT_EQ(untitled.GetFileName(), "");
  EXPECT_TRUE(untitled.IsModified());
  // Gives the folder its write permission back; without it TearDown could not delete old.cfg
  // unless it runs as root.
  chmod(readOnly.c_str(), 0700);
}

}  // namespace
