// The dashboard layout file: result codes, prompts, the reader's structure
// rules and limits, round trips and failed saves.
#include "vector-dashboard/KelvoboardFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "KelvoEveryType.h"
#include "RecordingFilePrompt.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YTinyXmlDocument.h"
#include "tests/foundation/StreamTestSupport.h"
#include "tests/support/SizedDocument.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoXml.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

using kelvotest::RecordingFilePrompt;
using streamtest::ReadFile;
using streamtest::ScratchDir;
using streamtest::WriteFile;

// The versions the reader accepts. Tests that need a password append its attribute to this text,
// starting with a blank to keep the attributes apart.
const char kVersions[] = "major_version=\"1\" minor_version=\"0\"";

// Builds one object with its three parts in the order type, properties, children. The parameters
// take the children before the properties, since more of the tests nest objects than set
// properties.
std::string Object(uint32_t type, const std::string& children = "", const std::string& properties = "") {
  return "<kelvo_object><kelvo_object_type>" + std::to_string(type) +
         "</kelvo_object_type><kelvo_object_properties>" + properties +
         "</kelvo_object_properties><kelvo_object_children>" + children +
         "</kelvo_object_children></kelvo_object>";
}

// Makes sibling layers, type 2. Only the first receives the given children, so a test can place
// its objects in one known layer and still vary the number of layers.
std::string Layers(int count, const std::string& firstLayerChildren = "") {
  std::string layers;
  for (int i = 0; i < count; ++i) layers += Object(2, i == 0 ? firstLayerChildren : "");
  return layers;
}

// Puts the root object into the elements the reader expects around it. The versions and passwords
// are attributes of qmk_kelvoboard, outside the object tree, so they can be varied without
// touching the objects.
std::string Board(const std::string& root, const std::string& attributes = kVersions) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<qmk_kelvo_tree><qmk_kelvoboard " +
         attributes + "><kelvoboard_object>" + root + "</kelvoboard_object></qmk_kelvoboard></qmk_kelvo_tree>";
}

std::string DefaultBoard(const std::string& attributes = kVersions) { return Board(Object(1, Layers(2)), attributes); }

// The decoded text of a file, compressed or plain.
std::string Decoded(const std::string& path) {
  // Failures come back as a marker text instead of ending the test, so they show up in the
  // comparison the caller makes.
  std::unique_ptr<YStream> stream(YOpenDecodedFile(path.c_str(), nullptr));
  int64_t size = 0;
  if (!stream || stream->GetSize(size) != YSTATUS_SUCCESS) return "<unreadable>";
  std::string text(size_t(size), '\0');
  int64_t count = 0;
  // An empty file skips the read and gives an empty text. Otherwise one read has to deliver the
  // whole decoded size, and fewer bytes count as a failure.
  if (size > 0 && (stream->Read(&text[0], size, count) != YSTATUS_SUCCESS || count != size)) return "<short>";
  return text;
}

class KelvoboardFileTest : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.Path(name); }
  // Loads the text from a plain file with the flags into the root.
  int LoadText(const std::string& text, Kelvoboard& root, bool askOpen = false, bool askEdit = false,
               const KelvoFileLimits& limits = KelvoFileLimits()) {
    // Every call overwrites the same file. The text is stored plain although the name ends in
    // .vgz, which works because Load accepts plain as well as compressed content.
    const std::string path = Path("board.vgz");
    WriteFile(path, text);
    return KelvoboardFile(limits).Load(path.c_str(), &root, askOpen, askEdit);
  }

  ScratchDir dir_;
  RecordingFilePrompt prompt_;
};

TEST_F(KelvoboardFileTest, ResultCodesOfTheReader) {
  const struct {
    const char* name;
    std::string text;
    int result;
    // Children of the root afterwards; -1: not checked.
    int children;
  } cases[] = {
      {"major version 2", DefaultBoard("major_version=\"2\" minor_version=\"0\" open_password=\"x\""), 3, -1},
      {"minor version 7", DefaultBoard("major_version=\"1\" minor_version=\"7\""), 0, 2},
      {"no minor version", DefaultBoard("major_version=\"1\""), 2, -1},
      {"root of type 3", Board(Object(3, Layers(2))), 4, -1},
      {"child of type 200 after a layer", Board(Object(1, Layers(1) + Object(200) + Layers(1))), 7, 1},
      {"no qmk_kelvoboard", "<qmk_kelvo_tree><other/></qmk_kelvo_tree>", 2, -1},
      {"another root element", "<qmk_kelvo_trees/>", 2, -1},
      {"no root object", Board(""), 2, -1},
      {"no children element", Board("<kelvo_object><kelvo_object_type>1</kelvo_object_type>"
                                    "<kelvo_object_properties/></kelvo_object>"),
       2, -1},
      {"not XML", "qmk_kelvo_tree", 1, -1},
      {"a shape under the root", Board(Object(1, Layers(1) + Object(102))), 2, 1},
      {"a layer in a container", Board(Object(1, Layers(1, Object(3, Object(2))))), 2, 1},
      {"a root in a layer", Board(Object(1, Layers(1, Object(1)))), 2, 1},
      {"a rectangle in a tracker", Board(Object(1, Layers(1, Object(305, Object(306) + Object(102))))), 2, 1},
      {"tick marks keep a line and a text", Board(Object(1, Layers(1, Object(301, Object(100) + Object(302))))),
       0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvoboard root;
    EXPECT_EQ(c.result, LoadText(c.text, root));
    // A fresh root has two layers of its own. A count of 1 after a failure therefore shows that
    // those were dropped and that the layer read before the bad object stayed, so a failed load
    // can leave the root partly filled.
    if (c.children >= 0) {
      EXPECT_EQ(uint32_t(c.children), root.GetChildCount());
    }
  }
  // Neither flag is set in these loads, so not even the case with an open_password asks. The busy
  // depth of 0 shows that the failing ways out also end the busy state they began.
  EXPECT_TRUE(prompt_.asked.empty());
  EXPECT_EQ(0, prompt_.busyDepth);
}

TEST_F(KelvoboardFileTest, TheTickMarksKeepTheChildrenTheyWouldRefuse) {
  Kelvoboard root;
  ASSERT_EQ(0, LoadText(Board(Object(1, Layers(1, Object(301, Object(100) + Object(302))))), root));
  const KelvoObject* ticks = root.GetFirstChild()->GetFirstChild();
  // Checked before the children are used by index. The order matters as well: the line comes first
  // and the text second, as in the file.
  ASSERT_EQ(2u, ticks->GetChildCount());
  EXPECT_EQ(uint32_t(kKelvoTypeLine), ticks->GetChildAt(0)->GetTypeCode());
  EXPECT_EQ(uint32_t(kKelvoTypeText), ticks->GetChildAt(1)->GetTypeCode());
}

// Passwords saved by the library (hashed) and by an older one (clear text).
TEST_F(KelvoboardFileTest, OpenAndEditPasswords) {
  Kelvoboard source;
  ASSERT_TRUE(source.SetOpenPassword("right"));
  const std::string hashed = Path("hashed.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(hashed.c_str(), &source));
  Kelvoboard editSource;
  ASSERT_TRUE(editSource.SetEditPassword("right"));
  const std::string editHashed = Path("edit.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(editHashed.c_str(), &editSource));
  const std::string clear = Path("clear.vgz");
  // The older form is written by hand, because Save would store the password as a hash. The empty
  // edit_password stands for no password.
  WriteFile(clear, DefaultBoard(std::string(kVersions) + " open_password=\"right\" edit_password=\"\""));

  const std::string openAsk =
      "Please enter the password to open this dashboard: | This Dashboard Requires a Password";
  const std::string editAsk =
      "Please enter the password to edit this dashboard: | This Dashboard Requires a Password";
  // An empty list of answers plays the user who cancels, while a list with one empty string plays
  // the user who confirms an empty field. Both end like a wrong password, with code 5 and one
  // error message.
  const struct {
    const char* name;
    std::string path;
    bool askOpen, askEdit;
    std::vector<std::string> answers;
    int result;
    std::vector<std::string> asked;
    size_t errors;
  } cases[] = {
      {"open, right", hashed, true, false, {"right"}, 0, {openAsk}, 0},
      {"open, wrong", hashed, true, false, {"wrong"}, 5, {openAsk}, 1},
      {"open, cancelled", hashed, true, false, {}, 5, {openAsk}, 1},
      {"open, empty", hashed, true, false, {""}, 5, {openAsk}, 1},
      {"clear open, right", clear, true, false, {"right"}, 0, {openAsk}, 0},
      {"clear open, wrong", clear, true, false, {"Right"}, 5, {openAsk}, 1},
      {"designer's flags on an open password", hashed, false, true, {}, 0, {}, 0},
      {"edit, right", editHashed, false, true, {"right"}, 0, {editAsk}, 0},
      {"edit alone, not asked by the tab", editHashed, true, false, {}, 0, {}, 0},
  };
  // The last three cases show that the flags are independent: askEdit does not ask for an open
  // password, and askOpen does not ask for an edit password. In the clear case "Right" fails
  // against "right", so the comparison minds the case of letters.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompt object serves all cases of the test, so answers, questions and errors are reset
    // before each load; leftovers would be counted against the next case.
    prompt_.answers.assign(c.answers.begin(), c.answers.end());
    prompt_.asked.clear();
    prompt_.errors.clear();
    Kelvoboard root;
    EXPECT_EQ(c.result, KelvoboardFile().Load(c.path.c_str(), &root, c.askOpen, c.askEdit));
    EXPECT_EQ(c.asked, prompt_.asked);
    ASSERT_EQ(c.errors, prompt_.errors.size());
    if (c.errors) {
      EXPECT_EQ("Invalid Password! | Error", prompt_.errors[0]);
    }
  }
}

TEST_F(KelvoboardFileTest, AWrongEditPasswordLeavesTheRootUntouched) {
  Kelvoboard source;
  ASSERT_TRUE(source.SetEditPassword("right"));
  // The source now has three layers, its own two and this one. The two layers found in the root at
  // the end can therefore not have come from the file.
  source.AddChild(new KelvoLayer);
  const std::string path = Path("edit.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(path.c_str(), &source));
  prompt_.answers = {"wrong"};
  Kelvoboard root;
  root.SetDescription("mine");
  // A wrong edit password has its own code, 6, where a wrong open password gives 5. The check has
  // to come before the root is changed, or the description and layers tested below would be lost.
  EXPECT_EQ(6, KelvoboardFile().Load(path.c_str(), &root, false, true));
  EXPECT_EQ(1u, prompt_.errors.size());
  ASSERT_EQ(2u, root.GetChildCount());
  EXPECT_STREQ("Background", root.GetChildAt(0)->GetDescription().c_str());
  EXPECT_STREQ("mine", root.GetDescription().c_str());
}

TEST_F(KelvoboardFileTest, WithoutAPromptAPasswordCountsAsCancelled) {
  // With no prompt set there is nobody to ask, and the load must refuse the file instead of
  // opening it unasked. The fixture's prompt is put back afterwards.
  Kelvo_SetFilePrompt(nullptr);
  Kelvoboard root;
  EXPECT_EQ(5, LoadText(DefaultBoard(std::string(kVersions) + " open_password=\"x\""), root, true, false));
  Kelvo_SetFilePrompt(&prompt_);
}

// Each limit of a hostile file, at it and just past it.
TEST_F(KelvoboardFileTest, TheReaderKeepsAHostileFileWithinItsLimits) {
  const KelvoFileLimits limits;
  std::string nested = Object(3);
  // The root is at depth 1 and the layer at depth 2, so the innermost container starts at depth 3
  // and each round adds one level around it. With a limit of 5 the loop runs twice and the
  // containers fill depths 3, 4 and 5.
  for (uint32_t depth = 3; depth < limits.depth; ++depth) nested = Object(3, nested);
  std::string many;
  // Leaves room for the root and the layer, which count as objects too: with a limit of 10 this
  // makes 8 shapes. Adding 2 to i, not subtracting it from the limit, keeps the unsigned
  // comparison from wrapping.
  for (uint32_t i = 0; i + 2 < limits.objects; ++i) many += Object(102);
  std::string points;
  for (uint32_t i = 0; i < kKelvoXmlMaxListEntries; ++i) points += "<item><x>1</x><y>2</y></item>";
  const std::string polygon = "<polygon_points>" + points + "</polygon_points>";
  const std::string pastPolygon = "<polygon_points>" + points + "<item><x>1</x><y>2</y></item></polygon_points>";
  // Each pair differs by a single level, object, layer or list entry, so a limit that is off by
  // one fails one half of the pair. An overlong list makes the whole load fail with 2, not just
  // the property.
  const struct {
    const char* name;
    std::string text;
    int result;
  } cases[] = {
      {"depth at the limit", Board(Object(1, Layers(1, nested))), 0},
      {"depth past it", Board(Object(1, Layers(1, Object(3, nested)))), 2},
      {"objects at the limit", Board(Object(1, Layers(1, many))), 0},
      {"objects past it", Board(Object(1, Layers(1, many + Object(102)))), 2},
      {"layers at the limit", Board(Object(1, Layers(int(limits.layers)))), 0},
      {"layers past it", Board(Object(1, Layers(int(limits.layers) + 1))), 2},
      {"list entries at the limit", Board(Object(1, Layers(1, Object(105, "", polygon)))), 0},
      {"list entries past it", Board(Object(1, Layers(1, Object(105, "", pastPolygon)))), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvoboard root;
    EXPECT_EQ(c.result, LoadText(c.text, root));
  }
}

// The pixel and document limits, lowered to the sizes of a small board: the
// board holds 6 × 4 picture pixels and 3 × 2 pattern pixels.
TEST_F(KelvoboardFileTest, PixelsAndDocumentBytesAreLimitedForTheWholeFile) {
  std::unique_ptr<Kelvoboard> board(kelvotest::EveryTypeBoard());
  const std::string encoded = Path("every.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(encoded.c_str(), board.get()));
  const std::string plain = Path("plain.vgz");
  // The decoded length serves as the byte limit for both files. The compressed one is measured by
  // what it decodes to and not by its size on disk, so the same figure is the border for either.
  const std::string text = Decoded(encoded);
  WriteFile(plain, text);
  const struct {
    const char* name;
    std::string path;
    uint64_t pixels, bytes;
    int result;
  } cases[] = {
      {"pixels at the limit", encoded, 30, text.size(), 0},
      {"pixels past it", encoded, 29, text.size(), 2},
      {"bytes past the limit, compressed", encoded, 30, text.size() - 1, kKelvoFileTooLarge},
      {"bytes at the limit, plain", plain, 30, text.size(), 0},
      {"bytes past the limit, plain", plain, 30, text.size() - 1, kKelvoFileTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KelvoFileLimits limits;
    limits.pixels = c.pixels;
    limits.documentBytes = c.bytes;
    Kelvoboard root;
    EXPECT_EQ(c.result, KelvoboardFile(limits).Load(c.path.c_str(), &root, false, false));
  }
}

// Without limits of its own, a reader takes a document up to the bound of
// vector dashboards: a small compressed file that decodes one byte past it
// is refused as too large before it is parsed, through the engine's load as
// well; one at the bound is parsed (and holds no dashboard).
TEST_F(KelvoboardFileTest, TheDefaultDocumentBoundIsTheVectorDashboards) {
  const uint64_t bound = YFileDecodedBound(YFileKind::VectorDashboard);
  const std::string path = Path("large.vgz");
  const struct {
    uint64_t size;
    int result;
  } cases[] = {{bound + 1, kKelvoFileTooLarge}, {bound, kKelvoFileStructure}};
  // The root element is not the one the reader looks for. At the bound the structure code
  // therefore proves that the text was parsed, and one byte more has to give the other code.
  for (const auto& c : cases) {
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, c.size, true, "other_root"));
    Kelvoboard root;
    EXPECT_EQ(c.result, KelvoboardFile().Load(path.c_str(), &root, false, false)) << c.size;
    // Starts as success, so a load that fails without setting the code would be noticed. The
    // engine's function returns a null pointer on failure and passes the same code out through
    // this argument.
    int result = kKelvoFileOk;
    EXPECT_EQ(nullptr, Kelvo_LoadDashboardFile(path.c_str(), &result));
    EXPECT_EQ(c.result, result);
  }
}

// Every type with a value other than its default in every key: written,
// read and written again, the documents are the same bytes, compressed or
// plain.
TEST_F(KelvoboardFileTest, EveryTypeAndKeyReadsBackToTheSameDocument) {
  std::unique_ptr<Kelvoboard> board(kelvotest::EveryTypeBoard());
  const std::string first = Path("first.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(first.c_str(), board.get()));
  // The raw bytes differ from the decoded text only if the file was really stored compressed.
  EXPECT_NE(ReadFile(first), Decoded(first)) << "saved compressed";
  std::string previous = first;
  // Each pass loads the file written by the pass before, and both are compared with the first one.
  // A value that drifts a little with every round shows up as well as one that is lost at once.
  for (const char* name : {"second.vgz", "third.vgz"}) {
    Kelvoboard read;
    ASSERT_EQ(0, KelvoboardFile().Load(previous.c_str(), &read, false, false));
    const std::string next = Path(name);
    ASSERT_EQ(0, KelvoboardFile().Save(next.c_str(), &read));
    EXPECT_EQ(Decoded(first), Decoded(next)) << name;
    previous = next;
  }
  const std::string plain = Path("plain.xml");
  WriteFile(plain, Decoded(first));
  Kelvoboard read;
  ASSERT_EQ(0, KelvoboardFile().Load(plain.c_str(), &read, false, false));
  const std::string again = Path("again.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(again.c_str(), &read));
  EXPECT_EQ(Decoded(first), Decoded(again));
  // Four saves (first, second, third, again) and three loads (first, second, plain) make 7.
  // Another load or save added to this test changes the number.
  EXPECT_EQ(7, prompt_.busyCount) << "one busy cursor per load and save";
  EXPECT_EQ(0, prompt_.busyDepth);
}

TEST_F(KelvoboardFileTest, AClearPasswordComesBackAsAHashThatMatchesIt) {
  // The password stands in two places, as an attribute of the board and as a property of the root
  // object. Both are given in clear text, so both have to be replaced when the board is saved.
  const std::string open = "<open_password>Opensesame</open_password>";
  const std::string path = Path("older.vgz");
  WriteFile(path, Board(Object(1, Layers(2), open),
                        std::string(kVersions) + " open_password=\"Opensesame\" edit_password=\"\""));
  prompt_.answers = {"Opensesame"};
  Kelvoboard root;
  ASSERT_EQ(0, KelvoboardFile().Load(path.c_str(), &root, true, false));
  // The root holds the hash as soon as it is loaded, before any save, so code that reads the
  // password back must compare with YPasswordMatches and not with the text itself.
  EXPECT_TRUE(YPasswordIsStored(root.GetOpenPassword()));
  EXPECT_TRUE(YPasswordMatches(root.GetOpenPassword(), "Opensesame"));

  const std::string saved = Path("saved.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(saved.c_str(), &root));
  const std::string text = Decoded(saved);
  EXPECT_EQ(std::string::npos, text.find("Opensesame")) << text;
  std::smatch attribute, property;
  // The patterns ask for at least one character, so an empty password in either place fails here
  // and does not pass as two equal empty texts.
  ASSERT_TRUE(std::regex_search(text, attribute, std::regex("open_password=\"([^\"]+)\""))) << text;
  ASSERT_TRUE(std::regex_search(text, property, std::regex("<open_password>([^<]+)</open_password>"))) << text;
  EXPECT_EQ(attribute[1].str(), property[1].str()) << "one hash in both places";
  EXPECT_TRUE(YPasswordMatches(attribute[1].str().c_str(), "Opensesame"));
}

TEST_F(KelvoboardFileTest, ANewRootSavesAsOneRootHoldingItsTwoLayers) {
  Kelvoboard root;
  const std::string path = Path("new.vgz");
  ASSERT_EQ(0, KelvoboardFile().Save(path.c_str(), &root));
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  // Parses the decoded text with the document class directly, so the layout is checked without
  // relying on the dashboard reader that is tested at the end.
  ASSERT_EQ(1, document.LoadString(Decoded(path).c_str()));
  YXmlNode tree = document.GetRoot();
  EXPECT_STREQ("qmk_kelvo_tree", document.GetName(tree));
  YXmlNode board = document.FindChild(tree, "qmk_kelvoboard");
  EXPECT_STREQ("1", document.GetAttributeText(board, "major_version"));
  EXPECT_STREQ("0", document.GetAttributeText(board, "minor_version"));
  YXmlNode holder = document.FindChild(board, "kelvoboard_object");
  ASSERT_EQ(1, document.GetChildCount(holder));
  YXmlNode object = document.FindChild(holder, "kelvo_object");
  EXPECT_EQ(1u, KelvoboardFile::ReadObjectType(document, object));
  YXmlNode children = document.FindChild(object, "kelvo_object_children");
  // Must hold before the loop, which steps through the two descriptions with i and would run past
  // the array if there were more layers.
  ASSERT_EQ(2, document.GetChildCount(children));
  const char* descriptions[] = {"Background", "Foreground"};
  int i = 0;
  for (YXmlNode layer = document.GetFirstChild(children); layer; layer = document.GetNextSibling(children, layer)) {
    EXPECT_EQ(2u, KelvoboardFile::ReadObjectType(document, layer));
    EXPECT_STREQ(descriptions[i++],
                 document.GetChildText(document.FindChild(layer, "kelvo_object_properties"), "description"));
  }
  Kelvoboard read;
  ASSERT_EQ(0, KelvoboardFile().Load(path.c_str(), &read, false, false));
  ASSERT_EQ(2u, read.GetChildCount());
  EXPECT_STREQ("Foreground", read.GetChildAt(1)->GetDescription().c_str());
}

TEST_F(KelvoboardFileTest, NoDashboardGivesEightAndWritesNothing) {
  const std::string path = Path("none.vgz");
  // The missing board is noticed before the target is touched, so no empty file is left behind.
  // Kelvo_SaveDashboardFile takes the board first and the path second, the reverse of Save, and
  // reports only true or false.
  EXPECT_EQ(8, KelvoboardFile().Save(path.c_str(), nullptr));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(Kelvo_SaveDashboardFile(nullptr, path.c_str()));
  EXPECT_EQ(8, KelvoboardFile().WriteBoard(nullptr, nullptr));
}

TEST_F(KelvoboardFileTest, AFailedSaveKeepsTheOldFile) {
  Kelvoboard root;
  root.SetDescription("new");
  const std::string folder = Path("locked");
  std::filesystem::create_directory(folder);
  const std::string kept = folder + "/board.vgz";
  WriteFile(kept, "old bytes");
  // A folder already has the target's name, so the finished file cannot take its place.
  const std::string named = Path("named.vgz");
  std::filesystem::create_directory(named);

  const struct {
    const char* name;
    std::string path;
    bool needsNonRoot;
  } cases[] = {{"into a read-only folder", kept, true}, {"onto a folder of the target's name", named, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The superuser is not bound by folder permissions, so the save would succeed and the case
    // would prove nothing.
    if (c.needsNonRoot && geteuid() == 0) continue;
    // The old file itself stays writable and only its folder is locked. A save that wrote straight
    // into the file would succeed and destroy the old bytes; the failure shows that Save needs to
    // make or replace an entry in the folder.
    ASSERT_EQ(0, ::chmod(folder.c_str(), 0555));
    // EXPECT and not ASSERT, so that the loop goes on to the line that restores the permissions;
    // without it the scratch folder could not be emptied.
    EXPECT_EQ(1, KelvoboardFile().Save(c.path.c_str(), &root));
    EXPECT_FALSE(Kelvo_SaveDashboardFile(&root, c.path.c_str()));
    ::chmod(folder.c_str(), 0755);
  }
  EXPECT_EQ("old bytes", ReadFile(kept));
  EXPECT_TRUE(std::filesystem::is_directory(named));
  // The failed save must not leave a file of its own inside the folder either.
  EXPECT_TRUE(std::filesystem::is_empty(named));
}

}  // namespace
