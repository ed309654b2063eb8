// What both document kinds share: typed values as the base class reads them,
// blobs, loading plain and encoded files and streams, and the failures of
// loading.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "EncodedImage.h"
#include "GermanLocale.h"
#include "StreamTestSupport.h"
#include "XmlTestSupport.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YMemoryStream.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;
using streamtest::WriteFile;
using xmltest::DocumentKind;
using xmltest::kDocumentKinds;

// Turns a typed value into text so that one table can hold the expected results of all types.
template <typename T>
std::string Show(T value) {
  std::ostringstream out;
  // This branch has to come first, because bool also counts as an integral type and would print as
  // 1 or 0.
  if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else if constexpr (std::is_integral_v<T>) {
    // The unary plus widens 8-bit integers to int. Without it the stream would print them as
    // characters, so that 44 would come out as a comma.
    out << +value;
  } else {
    // Seventeen digits tell any two doubles apart, so a value that is off in its last bits shows.
    // An exact value such as 2.5 still prints as "2.5".
    out.precision(17);
    out << value;
  }
  return out.str();
}

// Reads the value "v" of a node as one type, from a child element and from
// an attribute.
struct TypedRead {
  // Looks for a child element named "v" below the node.
  std::function<std::string(YXmlDocument&, YXmlNode)> child;
  // Looks for an attribute named "v" on the node itself.
  std::function<std::string(YXmlDocument&, YXmlNode)> attribute;
};

// Builds both readers of a type by pasting its name: TYPED_READ(Int8) calls GetChildInt8 and
// GetAttributeInt8. A new type needs both getters before it can have a row.
#define TYPED_READ(Name)                                                                     \
  TypedRead {                                                                                \
    [](YXmlDocument& d, YXmlNode n) { return Show(d.GetChild##Name(n, "v")); },             \
        [](YXmlDocument& d, YXmlNode n) { return Show(d.GetAttribute##Name(n, "v")); }      \
  }

struct ReadCase {
  // Becomes part of the test name, where characters other than letters and digits turn into
  // underscores. Labels must still differ after that, because test names have to be unique.
  const char* label;
  TypedRead read;
  // Placed unescaped both in an attribute and in an element, so it must not contain quotes or
  // markup.
  const char* text;
  // For cut integers this is the low bits read as the target type: 300 - 256 = 44, -129 + 256 =
  // 127, and 70000 - 65536 = 4464.
  const char* expected;
};

// Integers are read at 64 bits and cut to their width; only "yes" is true.
const ReadCase kReadCases[] = {
    {"int8 cut", TYPED_READ(Int8), "300", "44"},
    {"int8 wraps negative", TYPED_READ(Int8), "-129", "127"},
    {"uint8 cut", TYPED_READ(Uint8), "256", "0"},
    {"int16 cut", TYPED_READ(Int16), "70000", "4464"},
    {"uint16 of negative", TYPED_READ(Uint16), "-1", "65535"},
    {"int32 of all ones", TYPED_READ(Int32), "4294967295", "-1"},
    {"uint32 of negative", TYPED_READ(Uint32), "-1", "4294967295"},
    {"uint32 cut", TYPED_READ(Uint32), "4294967296", "0"},
    {"int32 leading space", TYPED_READ(Int32), " 42", "42"},
    {"int32 no digits", TYPED_READ(Int32), "abc", "0"},
    {"int64 lowest", TYPED_READ(Int64), "-9223372036854775808", "-9223372036854775808"},
    {"uint64 highest", TYPED_READ(Uint64), "18446744073709551615", "18446744073709551615"},
    {"double", TYPED_READ(Double), "2.5", "2.5"},
    {"double exponent", TYPED_READ(Double), "-1e3", "-1000"},
    {"bool yes", TYPED_READ(Bool), "yes", "true"},
    {"bool Yes", TYPED_READ(Bool), "Yes", "false"},
    {"bool 1", TYPED_READ(Bool), "1", "false"},
    {"bool true", TYPED_READ(Bool), "true", "false"},
    {"bool no", TYPED_READ(Bool), "no", "false"},
    {"bool empty", TYPED_READ(Bool), "", "false"},
};

// Runs each row against each document kind, so the kinds cannot drift apart in how they read
// numbers.
class TypedReadTest : public testing::TestWithParam<std::tuple<DocumentKind, ReadCase>> {};

TEST_P(TypedReadTest, ChildAndAttributeReadTheSameText) {
  const DocumentKind& kind = std::get<0>(GetParam());
  const ReadCase& c = std::get<1>(GetParam());
  // One document carries the same text twice, as attribute v of the root and as its child v, so
  // one expected value serves both readers.
  auto document = xmltest::Parsed(kind, std::string("<r v=\"") + c.text + "\"><v>" + c.text + "</v></r>");
  YXmlNode root = document->GetRoot();
  EXPECT_EQ(c.expected, c.read.child(*document, root));
  EXPECT_EQ(c.expected, c.read.attribute(*document, root));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TypedReadTest, testing::Combine(testing::ValuesIn(kDocumentKinds),
                                                                 testing::ValuesIn(kReadCases)),
                         [](const auto& info) {
                           // The kind comes first in the name, which keeps the same label apart
                           // between kinds.
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param).label;
                           for (char& c : name) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // is needed because isalnum is undefined for negative char values.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Takes only the kind as its parameter. Each test builds its own document, so no state passes from
// one test to another.
class DocumentKindTest : public testing::TestWithParam<DocumentKind> {};

TEST_P(DocumentKindTest, AbsentValuesLeaveOutputsAlone) {
  auto document = xmltest::Parsed(GetParam(), "<r a=\"1\"><x>7</x></r>");
  YXmlNode root = document->GetRoot();
  // The value 99 occurs nowhere in the document, so it survives only if the failed reads write
  // nothing.
  uint32_t number = 99;
  EXPECT_EQ(0, document->ReadChildUint32(root, "missing", number));
  EXPECT_EQ(0, document->ReadAttributeUint32(root, "missing", number));
  // The child x exists here, so it is the null parent alone that makes the read fail.
  EXPECT_EQ(0, document->ReadChildUint32(nullptr, "x", number));
  EXPECT_EQ(99u, number);
  // The Get calls answer 0 or an empty string for something absent, which looks the same as a
  // stored 0. Callers that must know the difference need the Read calls and their result.
  EXPECT_EQ(0u, document->GetChildUint32(root, "missing"));
  EXPECT_STREQ("", document->GetChildText(root, "missing"));
  EXPECT_STREQ("", document->GetAttributeText(root, "missing"));
  char text[8] = "keep";
  EXPECT_EQ(0, document->ReadChildText(root, "missing", text, sizeof text));
  EXPECT_STREQ("keep", text);
  EXPECT_EQ(1, document->ReadChildUint32(root, "x", number));
  EXPECT_EQ(7u, number);
}

TEST_P(DocumentKindTest, ReadChildTextCutsToTheBufferBetweenCharacters) {
  auto document = xmltest::Parsed(GetParam(), "<r a=\"x\xC3\xA9y\"><t>x\xC3\xA9y</t></r>");
  YXmlNode root = document->GetRoot();
  struct {
    size_t size;
    const char* expected;
  } const cases[] = {{1, ""}, {2, "x"}, {3, "x"}, {4, "x\xC3\xA9"}, {5, "x\xC3\xA9y"}, {64, "x\xC3\xA9y"}};
  for (const auto& c : cases) {
    // One byte more than the largest size in the table, so that buffer[c.size] exists even for 64.
    char buffer[65];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(1, document->ReadChildText(root, "t", buffer, c.size));
    EXPECT_STREQ(c.expected, buffer) << c.size;
    // The first byte past the stated size has to keep its mark.
    EXPECT_EQ('#', buffer[c.size]) << "wrote past " << c.size;
    EXPECT_EQ(1, document->ReadAttributeText(root, "a", buffer, c.size));
    EXPECT_STREQ(c.expected, buffer) << c.size;
  }
}

TEST_P(DocumentKindTest, TextsConvertByTheTextMode) {
  const std::string xml = "<r a=\"\xC3\xA9\"><t>\xC3\xA9</t></r>";
  auto latin1 = xmltest::Parsed(GetParam(), xml, YXML_TEXT_LATIN1);
  // In Latin-1 the character is the single byte E9, although the document stores it as two bytes.
  EXPECT_STREQ("\xE9", latin1->GetChildText(latin1->GetRoot(), "t"));
  EXPECT_STREQ("\xE9", latin1->GetAttributeText(latin1->GetRoot(), "a"));
  EXPECT_STREQ("\xC3\xA9", latin1->GetTextUtf8(latin1->FindChild(latin1->GetRoot(), "t")));

  auto wide = xmltest::Parsed(GetParam(), xml, YXML_TEXT_WIDE);
  const char16_t name[] = u"t";
  // Names passed in are converted by the text mode as well, so even the one-letter name has to be
  // given in UTF-16.
  const char* text = wide->GetChildText(wide->GetRoot(), reinterpret_cast<const char*>(name));
  EXPECT_EQ(std::u16string(u"\u00E9"), reinterpret_cast<const char16_t*>(text));
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(1, wide->ReadChildText(wide->GetRoot(), reinterpret_cast<const char*>(name),
                                   reinterpret_cast<char*>(buffer), sizeof buffer));
  EXPECT_EQ(std::u16string(u"\u00E9"), buffer);

  // In UTF-8 mode the text comes back with the same bytes as in the source.
  auto utf8 = xmltest::Parsed(GetParam(), xml, YXML_TEXT_UTF8);
  EXPECT_STREQ("\xC3\xA9", utf8->GetChildText(utf8->GetRoot(), "t"));

  // An unknown mode turns every text into null and finds nothing.
  auto unknown = xmltest::Parsed(GetParam(), xml, 7);
  EXPECT_EQ(nullptr, unknown->GetName(unknown->GetRoot()));
  EXPECT_EQ(nullptr, unknown->FindChild(unknown->GetRoot(), "t"));
  EXPECT_EQ(0, unknown->ReadChildText(unknown->GetRoot(), "t", reinterpret_cast<char*>(buffer), sizeof buffer));
}

TEST_P(DocumentKindTest, NumbersIgnoreTheUserLocale) {
  testlocale::ScopedGermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "cannot build a German locale here";
  char formatted[16];
  std::snprintf(formatted, sizeof formatted, "%.1f", 1.5);
  // Proves that the decimal comma is really in force. Without this check the rest could pass under
  // an ordinary locale and show nothing.
  EXPECT_STREQ("1,5", formatted);

  auto read = xmltest::Parsed(GetParam(), "<r v=\"0.25\"><v>2.5</v></r>");
  // A parser that followed the locale would stop at the point and read 2 from "2.5".
  EXPECT_EQ(2.5, read->GetChildDouble(read->GetRoot(), "v"));
  EXPECT_EQ(0.25, read->GetAttributeDouble(read->GetRoot(), "v"));
  EXPECT_EQ(2.5, read->GetTextDouble(read->FindChild(read->GetRoot(), "v")));
  // Writing is tested on a tree from NewTree whatever the kind under test, and has to give a point
  // and not a comma.
  auto written = xmltest::NewTree();
  written->SetChildDouble(written->GetRoot(), "v", 1.5);
  written->SetAttributeDouble(written->GetRoot(), "a", -0.5);
  EXPECT_STREQ("1.500000", written->GetChildText(written->GetRoot(), "v"));
  EXPECT_STREQ("-0.500000", written->GetAttributeText(written->GetRoot(), "a"));
}

// Loads that must fail, and leave the document empty.
const char* const kMalformed[] = {
    "<a><b>t</b>", "<a></b>", "<a", "<a><b>", "   ", "QMKF not a document",
};

TEST_P(DocumentKindTest, MalformedTextLoadsNothing) {
  ScratchDir dir;
  auto document = GetParam().make(YXML_TEXT_ANSI);
  for (const char* text : kMalformed) {
    // A good document is loaded before each bad one. The null root afterwards then shows that a
    // failed load drops the old tree, and not just that there never was one.
    ASSERT_EQ(1, document->LoadString("<ok/>"));
    EXPECT_EQ(0, document->LoadString(text)) << text;
    EXPECT_EQ(nullptr, document->GetRoot()) << text;
    // The same text is tried again from a file, through both loaders, as each has its own way to
    // the parser.
    WriteFile(dir.Path("bad.xml"), text);
    EXPECT_EQ(0, document->LoadFile(dir.Path("bad.xml").c_str())) << text;
    EXPECT_EQ(0, document->LoadPlainFile(dir.Path("bad.xml").c_str())) << text;
    EXPECT_EQ(nullptr, document->GetRoot()) << text;
  }
  EXPECT_EQ(0, document->LoadString(""));
  // Null text and a null stream are plain failures with result 0.
  EXPECT_EQ(0, document->LoadString(nullptr));
  EXPECT_EQ(0, document->LoadStream(nullptr));
  EXPECT_EQ(0, document->LoadFile(dir.Path("missing.xml").c_str()));
  EXPECT_EQ(0, document->LoadPlainFile(dir.Path("missing.xml").c_str()));
  WriteFile(dir.Path("empty.xml"), "");
  EXPECT_EQ(0, document->LoadFile(dir.Path("empty.xml").c_str()));
}

// Texts that end inside a UTF-8 sequence: the parser never reads past the
// end of the text, whichever way it was loaded. A zero byte ends the text
// too: what follows it is never parsed.
TEST_P(DocumentKindTest, TextEndingInsideACharacterLoadsNothing) {
  using namespace std::string_literals;
  // Longer than a string keeps in place, so that the buffer ends at the text.
  const std::string cut[] = {
      "<root><text>some text long enough\xF0",
      "<root><text>some text long enough\xE2\x82",
      "<root><text>some text long enough</text>\xF4\x8F\xBF",
      "<root attribute=\"some value long enough\xC3",
      "<root_element_name_long_enough_to_end\xF0",
      "<root><text>some text\xF0\0xx</text></root>"s,
      "<root attribute=\"value\xF0\0xx\"/>"s,
  };
  ScratchDir dir;
  const std::string path = dir.Path("cut.xml");
  auto document = GetParam().make(YXML_TEXT_ANSI);
  for (const std::string& text : cut) {
    SCOPED_TRACE(testing::PrintToString(text));
    // LoadString takes a C string and would see only the part before a zero byte. Those texts are
    // tested through files, which keep the bytes behind it.
    if (text.find('\0') == std::string::npos) EXPECT_EQ(0, document->LoadString(text.c_str()));
    WriteFile(path, text);
    EXPECT_EQ(0, document->LoadFile(path.c_str()));
    EXPECT_EQ(0, document->LoadPlainFile(path.c_str()));
    // Wraps the same bytes in an encoded file. The wrapping itself is sound, so the load that
    // follows must fail because of the text inside.
    ASSERT_EQ(YSTATUS_SUCCESS, YWriteFileEncoded(path.c_str(), text.data(), text.size(), YCODEC_DEFAULT, nullptr));
    EXPECT_EQ(0, document->LoadFile(path.c_str()));
  }
}

// A stream that states a size larger than the bytes it holds: the load reads
// what is there and fails, without a buffer of the stated size.
class OverstatedStream : public YMemoryStream {
 public:
  explicit OverstatedStream(int64_t statedSize) : statedSize_(statedSize) {}
  // Only the size is false. Reads still come from the memory stream and end at the real bytes.
  YStatus GetSize(int64_t& size) override {
    size = statedSize_;
    return YSTATUS_SUCCESS;
  }

 private:
  int64_t statedSize_;
};

TEST_P(DocumentKindTest, StreamShorterThanItsSizeLoadsNothing) {
  const std::string text = "<r><v>1</v></r>";
  // The text has 15 bytes, so the stated sizes are 16, the largest signed 32-bit number and the
  // largest unsigned one. The casts to int64_t keep the last one positive.
  for (int64_t stated : {int64_t(text.size()) + 1, int64_t(0x7FFFFFFF), int64_t(UINT32_MAX)}) {
    OverstatedStream stream(stated);
    ASSERT_EQ(YSTATUS_SUCCESS, stream.OpenBuffer(text.data(), int64_t(text.size())));
    auto document = GetParam().make(YXML_TEXT_ANSI);
    // The bytes present are a complete document, so the load can fail only because the stream ends
    // before its stated size.
    EXPECT_EQ(0, document->LoadStream(&stream)) << stated;
    EXPECT_EQ(nullptr, document->GetRoot());
  }
}

TEST_P(DocumentKindTest, EncodedFileOfAnUnknownVersionIsRefused) {
  ScratchDir dir;
  encodedtest::Image image;
  // The version is the only thing changed to make the image unreadable. Its single block holds a
  // well-formed document.
  image.version = 3;
  image.blocks.push_back({"<r><v>1</v></r>", YCODEC_ZLIB});
  WriteFile(dir.Path("future.xml"), image.Build());
  auto document = GetParam().make(YXML_TEXT_ANSI);
  ASSERT_EQ(1, document->LoadString("<ok/>"));
  EXPECT_EQ(0, document->LoadFile(dir.Path("future.xml").c_str()));
  EXPECT_EQ(nullptr, document->GetRoot());

  // The same bytes through a stream must be refused too, so the version check cannot sit in the
  // file path alone.
  YMemoryStream memory;
  const std::string bytes = image.Build();
  ASSERT_EQ(YSTATUS_SUCCESS, memory.OpenBuffer(bytes.data(), int64_t(bytes.size())));
  EXPECT_EQ(0, document->LoadStream(&memory));
  EXPECT_EQ(nullptr, document->GetRoot());

  // The same image in a version that is read loads.
  image.version = 2;
  WriteFile(dir.Path("current.xml"), image.Build());
  // With version 2 and the same block the load works, which pins the refusals above on the
  // version.
  EXPECT_EQ(1, document->LoadFile(dir.Path("current.xml").c_str()));
  EXPECT_EQ(1u, document->GetChildUint32(document->GetRoot(), "v"));
}

TEST_P(DocumentKindTest, DamagedEncodedFileLoadsNothing) {
  ScratchDir dir;
  auto written = xmltest::NewTree();
  // Multiplying by 7919 varies the digits from item to item, which gives the file a body of some
  // length to damage. The largest value, 1999 * 7919 = 15830081, fits an int.
  for (int i = 0; i < 2000; ++i) written->AddTextChild(written->GetRoot(), "item", std::to_string(i * 7919).c_str());
  const std::string path = dir.Path("doc.xml");
  ASSERT_EQ(1, written->SaveFile(path.c_str(), YXML_SAVE_ENCIPHERED));
  const std::string whole = ReadFile(path);
  std::string flipped = whole;
  // XOR with a value other than zero always changes the byte. The middle of the file is picked so
  // that the damage falls away from both ends.
  flipped[whole.size() / 2] ^= 0x5A;
  const std::pair<const char*, std::string> damaged[] = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"without its trailer", whole.substr(0, whole.size() - 64)},
      {"header only", whole.substr(0, 64)},
      {"a changed byte", flipped},
  };
  auto document = GetParam().make(YXML_TEXT_ANSI);
  for (const auto& file : damaged) {
    WriteFile(path, file.second);
    // Each damaged file meets a document that holds a tree, so the null root proves that the old
    // tree was cleared.
    ASSERT_EQ(1, document->LoadString("<ok/>"));
    EXPECT_EQ(0, document->LoadFile(path.c_str())) << file.first;
    EXPECT_EQ(nullptr, document->GetRoot()) << file.first;
  }
  // The undamaged bytes load at the same path and into the same document, so the failures came
  // from the damage and left the document usable.
  WriteFile(path, whole);
  EXPECT_EQ(1, document->LoadFile(path.c_str()));
}

TEST_P(DocumentKindTest, LineEndsBecomeLineFeeds) {
  // A CR LF pair becomes one line feed, not two, and a lone CR becomes one as well: "a\r\nb\rc"
  // reads as "a\nb\nc". The line ends between the tags do not get in the way of finding t.
  auto document = xmltest::Parsed(GetParam(), "<r>\r\n<t>a\r\nb\rc</t>\r</r>");
  EXPECT_STREQ("a\nb\nc", document->GetChildText(document->GetRoot(), "t"));
}

TEST_P(DocumentKindTest, ReadsEntitiesAndCdata) {
  // Covers named entities in an attribute, a named and a numeric one in text (65 is "A"), and a
  // CDATA section, whose angle brackets must come back as text and not as an element.
  auto document = xmltest::Parsed(GetParam(), "<r a=\"&lt;&quot;&amp;\"><t>x &amp; y &#65;</t><c><![CDATA[<raw>]]></c></r>");
  EXPECT_STREQ("<\"&", document->GetAttributeText(document->GetRoot(), "a"));
  EXPECT_STREQ("x & y A", document->GetChildText(document->GetRoot(), "t"));
  EXPECT_STREQ("<raw>", document->GetChildText(document->GetRoot(), "c"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentKindTest, testing::ValuesIn(kDocumentKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
