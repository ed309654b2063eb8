/*
 * Checks device discovery in two layers. The parser is fed JSON texts straight from memory, so its
 * cases need no files and no fixture. The listing tests then write real files into the fixture's
 * temporary folders and check which ones are read, in what order they come back and what is traced
 * about the rest. The last test ties both to the driver's setup, as the default folders follow the
 * HOME and data folder that the fixture sets.
 */
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "J2534TestFixture.h"

namespace {

// For a refused text only the refusal and a non-empty error are checked, so its last three fields
// are placeholders.
struct ParseCase {
  const char* title;
  const char* text;
  bool accepted;
  const char* name;
  uint32_t apiVersion;
  const char* protocols;  // the flags that are set, joined by spaces
};

// In the row on flags, 1 and true count as set while 0, false and the text "yes" do not. The
// result is "J1850VPW CAN" although the file names can first, so the order is the parser's own.
// The 02.02 row also shows that APIVERSION is accepted as a key.
const ParseCase kParseCases[] = {
    {"complete", R"({"NAME":"Box","VENDOR":"V","FUNCTION_LIB":"/usr/lib/pt.so","API_VERSION":"04.04","ISO15765":true})",
     true, "Box", 0x0404, "ISO15765"},
    {"version defaults to 04.04", R"({"NAME":"Box","VENDOR":"V","FUNCTION_LIB":"/x.so"})", true, "Box", 0x0404, ""},
    {"02.02 device", R"({"NAME":"Old","VENDOR":"V","FUNCTION_LIB":"/x.so","APIVERSION":"02.02"})", true, "Old", 0x0202,
     ""},
    {"keys ignore case, flags are true or non-zero",
     R"({"name":"Box","vendor":"V","function_lib":"/x.so","can":1,"J1850VPW":true,"ISO9141":0,"ISO14230":false,"SCI_A_ENGINE":"yes"})",
     true, "Box", 0x0404, "J1850VPW CAN"},
    {"missing name", R"({"VENDOR":"V","FUNCTION_LIB":"/x.so"})", false, "", 0, ""},
    {"empty library", R"({"NAME":"Box","VENDOR":"V","FUNCTION_LIB":""})", false, "", 0, ""},
    {"library not a text", R"({"NAME":"Box","VENDOR":"V","FUNCTION_LIB":42})", false, "", 0, ""},
    {"unknown API version", R"({"NAME":"Box","VENDOR":"V","FUNCTION_LIB":"/x.so","API_VERSION":"05.00"})", false, "",
     0, ""},
    {"not an object", R"(["NAME","Box"])", false, "", 0, ""},
    {"not JSON", R"({"NAME":"Box",)", false, "", 0, ""},
    {"embedded zero in a name", "{\"NAME\":\"Bo\\u0000x\",\"VENDOR\":\"V\",\"FUNCTION_LIB\":\"/x.so\"}", false, "", 0,
     ""},
};

std::string Joined(const YArrayString& list) {
  std::string text;
  for (uint32_t i = 0; i < list.GetCount(); ++i) text += (i ? " " : "") + std::string(list.GetAt(i).c_str());
  return text;
}

TEST(ObdiiJ2534DeviceFileTest, ParsesTheDeviceFields) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.title);
    ObdiiJ2534Device device;
    YString error;
    // The embedded zero is written as a JSON escape, so strlen still sees the whole text and the
    // zero only appears once the name is decoded.
    const bool accepted = ObdiiParseJ2534DeviceFile(c.text, strlen(c.text), device, error);
    ASSERT_EQ(accepted, c.accepted) << error.c_str();
    if (!accepted) {
      EXPECT_FALSE(error.IsEmpty());
      continue;
    }
    EXPECT_STREQ(device.name.c_str(), c.name);
    EXPECT_EQ(device.apiVersion, c.apiVersion);
    EXPECT_EQ(Joined(device.protocols), c.protocols);
  }
}

TEST(ObdiiJ2534DeviceFileTest, RefusesANameLongerThanTheRegistryHolds) {
  // All other fields are valid, so the length of the name is the sole reason for the refusal.
  const std::string text = "{\"NAME\":\"" + std::string(257, 'n') + "\",\"VENDOR\":\"V\",\"FUNCTION_LIB\":\"/x.so\"}";
  ObdiiJ2534Device device;
  YString error;
  EXPECT_FALSE(ObdiiParseJ2534DeviceFile(text.data(), text.size(), device, error));
}

TEST(ObdiiJ2534DeviceFileTest, MarksOldDevicesInTheDisplayName) {
  ObdiiJ2534Device device;
  // The version is left at its default here, which must not add a mark.
  device.name = "Box";
  EXPECT_STREQ(device.GetDisplayName().c_str(), "Box");
  device.apiVersion = OBDII_J2534_API_0202;
  EXPECT_STREQ(device.GetDisplayName().c_str(), "Box (v02.02)");
}

using ObdiiJ2534DeviceListTest = J2534Test;

// Age outweighs both folder and file name: 0.json would sort first by name, but as an 02.02 device
// it comes last, even after Data from a later folder.
TEST_F(ObdiiJ2534DeviceListTest, ListsNewDevicesFirstThenByFolderAndFileName) {
  WriteDevice("b.json", "Second", "/b.so");
  WriteDevice("a.json", "First", "/a.so");
  WriteDevice("0.json", "Old", "/o.so", "02.02");
  std::ofstream(root_ + "/.passthru/broken.json") << "{";
  std::ofstream(root_ + "/.passthru/notes.txt") << "{}";
  // Lies beside the passthru folder, not in it, and must not be taken for a device file.
  std::ofstream(root_ + "/data/passthru.json") << "{}";
  mkdir((root_ + "/data/passthru").c_str(), 0700);
  std::ofstream(root_ + "/data/passthru/sim.json")
      << R"({"NAME":"Data","VENDOR":"V","FUNCTION_LIB":"/d.so"})";

  const std::vector<ObdiiJ2534Device> devices = ObdiiListJ2534Devices(
      {root_ + "/missing/", root_ + "/.passthru/", root_ + "/data/passthru/"});
  // Seven files were written. The broken one, the .txt file and the one outside the listed folders
  // drop out, and the missing folder is passed over without ending the search.
  ASSERT_EQ(devices.size(), 4u);
  EXPECT_STREQ(devices[0].name.c_str(), "First");
  EXPECT_STREQ(devices[1].name.c_str(), "Second");
  EXPECT_STREQ(devices[2].name.c_str(), "Data");
  EXPECT_STREQ(devices[3].GetDisplayName().c_str(), "Old (v02.02)");
  EXPECT_TRUE(Printed("ERROR: Cannot read SAE-J2534 device file " + root_ + "/.passthru/broken.json"));
  EXPECT_TRUE(Printed("Found SAE-J2534-1 device: Test Vendor - First"));
  EXPECT_TRUE(Printed("Found SAE-J2534 device: Test Vendor - Old"));
}

TEST_F(ObdiiJ2534DeviceListTest, RefusesAnOversizedFileUnread) {
  std::ofstream(root_ + "/.passthru/big.json")
      << R"({"NAME":"Big","VENDOR":"V","FUNCTION_LIB":"/b.so","PAD":")"
      << std::string(kObdiiJ2534DeviceFileMaxBytes, 'x') << "\"}";
  EXPECT_TRUE(ObdiiListJ2534Devices({root_ + "/.passthru/"}).empty());
  EXPECT_TRUE(Printed("the file is too large"));
}

// The order counts, because devices of the same generation are listed folder by folder.
TEST_F(ObdiiJ2534DeviceListTest, DefaultFoldersAreTheSystemTheHomeAndTheDataFolder) {
  const std::vector<std::string> folders = ObdiiGetJ2534DeviceFolders();
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], "/usr/share/passthru/");
  EXPECT_EQ(folders[1], root_ + "/.passthru/");
  EXPECT_EQ(folders[2], root_ + "/data/passthru/");
}

}  // namespace
