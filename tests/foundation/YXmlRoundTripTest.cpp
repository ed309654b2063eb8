// A document written by the read-write document, saved plain and encoded to
// files and streams, reads back the same through both document kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "StreamTestSupport.h"
#include "XmlTestSupport.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YXmlFunctions.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;
using xmltest::DocumentKind;
using xmltest::kDocumentKinds;

// A typed value: written as child "v" and attribute "v" of its own element,
// the text it must be written as, and a check of what a document reads back.
struct TypedValue {
  const char* text;
  std::function<void(YXmlDocument&, YXmlNode)> write;
  // Compares typed values rather than text, and gives false when either read reports failure.
  std::function<bool(YXmlDocument&, YXmlNode)> readsBack;
};

// Pastes Name into the accessor names, so Int8 calls SetChildInt8, ReadAttributeInt8 and so on.
// The value lands inside lambdas that capture nothing, so it must be a constant and not a local
// variable. The getter appears only inside decltype, where it is never run: it supplies the type
// of both results and the type that value is converted to before comparing.
#define TYPED_VALUE(Name, value, text)                                                                          \
  TypedValue {                                                                                                \
    text,                                                                                                     \
        [](YXmlDocument& d, YXmlNode n) {                                                                     \
          d.SetChild##Name(n, "v", value);                                                                    \
          d.SetAttribute##Name(n, "v", value);                                                                \
        },                                                                                                    \
        [](YXmlDocument& d, YXmlNode n) {                                                                     \
          decltype(d.GetChild##Name(n, "v")) child{}, attribute{};                                            \
          return d.ReadChild##Name(n, "v", child) && d.ReadAttribute##Name(n, "v", attribute) &&            \
                 child == decltype(child)(value) && attribute == decltype(child)(value);                      \
        }                                                                                                     \
  }

// Mostly the ends of each integer range, where a wrong width or sign would show: 255 read as a
// signed byte would be -1. The doubles are written with six decimals and are compared exactly,
// which works because 1.5, -0.125 and 1234567.25 are exact in binary and need no more than three
// decimals. An entry's index names its element, so the table spans case0 to case13.
const TypedValue kTypedValues[] = {
    TYPED_VALUE(Int8, -1, "-1"),
    TYPED_VALUE(Int8, -128, "-128"),
    TYPED_VALUE(Uint8, 255, "255"),
    TYPED_VALUE(Int16, -32768, "-32768"),
    TYPED_VALUE(Uint16, 65535, "65535"),
    TYPED_VALUE(Int32, -5, "-5"),
    TYPED_VALUE(Uint32, 4294967295u, "4294967295"),
    TYPED_VALUE(Int64, INT64_MIN, "-9223372036854775808"),
    TYPED_VALUE(Uint64, UINT64_MAX, "18446744073709551615"),
    TYPED_VALUE(Double, 1.5, "1.500000"),
    TYPED_VALUE(Double, -0.125, "-0.125000"),
    TYPED_VALUE(Double, 1234567.25, "1234567.250000"),
    TYPED_VALUE(Bool, true, "yes"),
    TYPED_VALUE(Bool, false, "no"),
};

// White space at the ends, line breaks and tabs are kept as written.
const char kText[] = "  Gr\xC3\xBC\xC3\x9F" "e & <tags> \"quoted\" 'single'\n\tline  two  ";

// Repeatable bytes, so that writer and checker can each build their own copy. The cast keeps the
// low eight bits: i = 40 gives 280 + 3 = 283, stored as 27. The i / 13 term stops the sequence
// from repeating every 256 bytes: byte 256 is 19, while byte 0 is 0.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 13);
  return bytes;
}

// Written() and ExpectWritten() both find an element through this name, and ExpectFormat()
// searches encoded bytes for "case0", so a new prefix has to be changed there too.
std::string CaseName(size_t i) { return "case" + std::to_string(i); }

// The document every round trip writes.
std::unique_ptr<YTinyXmlDocument> Written() {
  auto document = xmltest::NewTree();
  YXmlNode root = document->GetRoot();
  for (size_t i = 0; i < std::size(kTypedValues); ++i) {
    YXmlNode element = document->AddChild(root, CaseName(i).c_str());
    // The text is checked right after writing as well, so that a formatting error shows up here
    // and not first as a failed load.
    kTypedValues[i].write(*document, element);
    EXPECT_STREQ(kTypedValues[i].text, document->GetChildText(element, "v")) << i;
    EXPECT_STREQ(kTypedValues[i].text, document->GetAttributeText(element, "v")) << i;
  }
  // The same text goes in as element content and as an attribute value because the two have
  // different escaping needs: the quotes matter in the attribute, the angle bracket and ampersand
  // in both.
  document->SetChildText(root, "text", kText);
  document->SetAttributeText(root, "text", kText);
  // A blob of no bytes still gets its element, and the null pointer is allowed to go with size 0.
  // ExpectWritten() then expects a successful read of nothing.
  document->WriteBlob(root, "empty", nullptr, 0);
  const std::vector<uint8_t> bytes = Pattern(1000);
  document->WriteBlob(root, "blob", bytes.data(), bytes.size());
  return document;
}

// Checks everything Written() put into the document.
void ExpectWritten(YXmlDocument& document) {
  // A failed ASSERT leaves only this function, so the calling test carries on after it. The null
  // check comes first because every later lookup starts from the root.
  YXmlNode root = document.GetRoot();
  ASSERT_NE(nullptr, root);
  EXPECT_STREQ("root", document.GetName(root));
  for (size_t i = 0; i < std::size(kTypedValues); ++i) {
    YXmlNode element = document.FindChild(root, CaseName(i).c_str());
    EXPECT_STREQ(kTypedValues[i].text, document.GetChildText(element, "v")) << i;
    // This also covers the attribute, whose text is not compared separately in this loop.
    EXPECT_TRUE(kTypedValues[i].readsBack(document, element)) << kTypedValues[i].text;
  }
  EXPECT_STREQ(kText, document.GetChildText(root, "text"));
  EXPECT_STREQ(kText, document.GetAttributeText(root, "text"));

  EXPECT_EQ(0u, document.GetBlobSize(root, "empty"));
  // A marker byte: reading zero bytes has to succeed and still leave the buffer alone, so 0xAB
  // must survive the call.
  uint8_t untouched = 0xAB;
  EXPECT_EQ(1, document.ReadBlob(root, "empty", &untouched, 0));
  EXPECT_EQ(0xAB, untouched);

  // Asserted and not just expected, since the buffer below is sized for exactly 1000 bytes.
  ASSERT_EQ(1000u, document.GetBlobSize(root, "blob"));
  std::vector<uint8_t> bytes(1000);
  EXPECT_EQ(1, document.ReadBlob(root, "blob", bytes.data(), bytes.size()));
  EXPECT_EQ(Pattern(1000), bytes);
}

// The baseline without any saving: if this fails as well, the cause lies in writing or reading the
// tree and not in the file formats.
TEST(YXmlRoundTripTest, WrittenDocumentReadsInMemory) {
  auto document = Written();
  ExpectWritten(*document);
}

struct Encoding {
  const char* name;
  int32_t encoding;
  int codec;  // the codec its blocks name; -1 for plain text
};

// The last entry uses a number that matches none of the named encodings and expects plain text
// from it, which pins down what SaveFile and SaveStream do with such a value. The names become
// part of the test names, so they may hold only letters, digits and underscores.
const Encoding kEncodings[] = {
    {"plain", YXML_SAVE_PLAIN, -1},
    {"zlib", YXML_SAVE_ZLIB, YCODEC_ZLIB},
    {"enciphered", YXML_SAVE_ENCIPHERED, YCODEC_ZLIB_SCRAMBLE_A_IDEA},
    {"other_number", 9, -1},
};

// Runs each test once for every pair of encoding and reading document kind. The writer is the same
// each time, the tree from Written(); only the reader changes.
class RoundTripTest : public testing::TestWithParam<std::tuple<Encoding, DocumentKind>> {
 protected:
  const Encoding& encoding() const { return std::get<0>(GetParam()); }
  const DocumentKind& reader() const { return std::get<1>(GetParam()); }

  // Plain text starts with the declaration; an encoded stream with its
  // header, followed by the first block's header naming the codec.
  void ExpectFormat(const std::string& bytes) {
    // Searching backwards from position 0 can match only at position 0, so this is a "starts with"
    // test that does not scan the whole text.
    if (encoding().codec < 0) {
      EXPECT_EQ(0u, bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n", 0));
    } else {
      // Keeps the index below in range; a shorter result ends the check here.
      ASSERT_GT(bytes.size(), 128u);
      EXPECT_EQ("QMKF", bytes.substr(0, 4));
      // Byte 5 of the block header, which starts after the first 64 bytes, so index 69. The cast
      // stops a codec number of 128 or more from turning negative where char is signed.
      EXPECT_EQ(encoding().codec, uint8_t(bytes[64 + 5]));
      // The element name "case0" is in every plain save of this document, so finding it here would
      // mean that the tree's text went out unencoded.
      EXPECT_EQ(std::string::npos, bytes.find("case0"));
    }
  }
};

TEST_P(RoundTripTest, File) {
  ScratchDir dir;
  const std::string path = dir.Path("doc.xml");
  // The temporary document lives until the end of this statement, so nothing of the writer is left
  // when the file is loaded.
  ASSERT_EQ(1, Written()->SaveFile(path.c_str(), encoding().encoding));
  ExpectFormat(ReadFile(path));
  auto document = reader().make(YXML_TEXT_ANSI);
  ASSERT_EQ(1, document->LoadFile(path.c_str()));
  ExpectWritten(*document);
  // Plain text loads as a plain file too; an encoded one does not.
  EXPECT_EQ(encoding().codec < 0 ? 1 : 0, document->LoadPlainFile(path.c_str()));
}

TEST_P(RoundTripTest, Stream) {
  YMemoryStream memory;
  // Opened for both directions because the same stream is saved to and then loaded from.
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  ASSERT_EQ(1, Written()->SaveStream(&memory, encoding().encoding));
  int64_t size = 0;
  memory.GetSize(size);
  // Built from pointer and length because encoded data can contain zero bytes, which would cut off
  // a plain C string.
  ExpectFormat(std::string(static_cast<const char*>(memory.GetBuffer()), size_t(size)));
  auto document = reader().make(YXML_TEXT_ANSI);
  // Loading reads from the current position, so the stream goes back to its first byte before it.
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Seek(0, YSTREAM_SEEK_START));
  ASSERT_EQ(1, document->LoadStream(&memory));
  ExpectWritten(*document);
}

// Combine pairs every encoding with every document kind, and the generator joins both names, so
// that a failure reads like "zlib_" followed by the kind. The joined names must stay unique, or
// the suite cannot be registered.
INSTANTIATE_TEST_SUITE_P(Encodings, RoundTripTest,
                         testing::Combine(testing::ValuesIn(kEncodings), testing::ValuesIn(kDocumentKinds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(YXmlRoundTripTest, StringReadsBackThroughBothKinds) {
  YString text;
  ASSERT_EQ(1, Written()->SaveString(text));
  for (const DocumentKind& kind : kDocumentKinds) {
    auto document = kind.make(YXML_TEXT_ANSI);
    ASSERT_EQ(1, document->LoadString(text)) << kind.name;
    ExpectWritten(*document);
  }
}

// Values that XML cannot hold as given are stored so that they read back:
// malformed UTF-8 and characters XML 1.0 does not allow become U+FFFD as
// they enter the document; everything else is kept as given.
struct StoredValue {
  const char* label;
  // Passed as a C string, so a zero byte cannot be among the cases.
  const char* given;
  const char* stored;
};

// A macro and not a constant, so that the compiler joins it with the literals next to it.
#define REPLACEMENT "\xEF\xBF\xBD"
// The cases fix how many replacements a bad sequence gives: the overlong pair becomes two, one for
// each byte, while the three bytes of the surrogate half become a single one. Text that looks like
// a character reference is kept letter for letter, so saving has to escape its ampersand. A
// literal such as "\x0C" "b" is split because the b would otherwise be read as a further hex
// digit.
const StoredValue kStoredValues[] = {
    {"sequence cut off at the end", "abc\xC3", "abc" REPLACEMENT},
    {"stray continuation byte", "a\x80z", "a" REPLACEMENT "z"},
    {"byte that never occurs", "\xFF", REPLACEMENT},
    {"overlong form", "\xC0\xAF!", REPLACEMENT REPLACEMENT "!"},
    {"surrogate half", "x\xED\xA0\x80", "x" REPLACEMENT},
    {"control characters", "a\x01\x1B\x0B\x0C" "b", "a" REPLACEMENT REPLACEMENT REPLACEMENT REPLACEMENT "b"},
    {"non-characters", "\xEF\xBF\xBE\xEF\xBF\xBF", REPLACEMENT REPLACEMENT},
    {"character reference lookalikes", "&#x41; &#xZZ; &#65; &amp; &#x", "&#x41; &#xZZ; &#65; &amp; &#x"},
    {"markup", "<a href=\"x\">]]> <![CDATA[ 'q'", "<a href=\"x\">]]> <![CDATA[ 'q'"},
    {"line ends and tabs", "a\r\nb\rc\td\n", "a\r\nb\rc\td\n"},
    {"white space only", " \t\n ", " \t\n "},
    {"delete and replacement character", "\x7F" REPLACEMENT, "\x7F" REPLACEMENT},
    {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
};

TEST(YXmlRoundTripTest, EveryValueReadsBack) {
  ScratchDir dir;
  for (const StoredValue& value : kStoredValues) {
    SCOPED_TRACE(value.label);
    auto document = xmltest::NewTree();
    YXmlNode root = document->GetRoot();
    // The value enters by seven routes, three to an element text and four to an attribute. Each
    // has to replace bad bytes by itself; a route that did not would differ from the others in
    // expectStored. A new way to put text into a tree belongs here, along with its name in the
    // lists below.
    document->SetChildText(root, "v", value.given);
    document->SetAttributeText(root, "v", value.given);
    document->AddAttribute(root, "added", value.given);
    // Starts as "x" so that the value arrives through the setter and not through the call that
    // adds the attribute.
    document->SetAttributeValue(document->AddAttribute(root, "set", "x"), value.given);
    document->AppendAttribute(root, document->NewAttribute("loose", value.given));
    document->SetTextUtf8(document->AddChild(root, "raw"), value.given);
    YXmlAddTextChild(root, "flat", value.given);
    const char* const children[] = {"v", "raw", "flat"};
    const char* const attributes[] = {"v", "added", "set", "loose"};
    // Captures the current value and name lists by reference, so it may be used only within this
    // pass of the loop. Its ASSERT leaves just the lambda.
    const auto expectStored = [&](YXmlDocument& read) {
      YXmlNode top = read.GetRoot();
      ASSERT_NE(nullptr, top);
      for (const char* name : children) EXPECT_STREQ(value.stored, read.GetChildText(top, name)) << name;
      for (const char* name : attributes) EXPECT_STREQ(value.stored, read.GetAttributeText(top, name)) << name;
    };
    // Checked before any save: the replacement has to be in the tree already and not be something
    // that the writer adds.
    expectStored(*document);
    for (int32_t encoding : {YXML_SAVE_PLAIN, YXML_SAVE_ENCIPHERED}) {
      const std::string path = dir.Path("value.xml");
      ASSERT_EQ(1, document->SaveFile(path.c_str(), encoding));
      for (const DocumentKind& kind : kDocumentKinds) {
        SCOPED_TRACE(kind.name);
        auto read = kind.make(YXML_TEXT_ANSI);
        ASSERT_EQ(1, read->LoadFile(path.c_str()));
        expectStored(*read);
      }
    }
  }
}

// Parsed values enter the tree the same way, so a loaded document saves as
// one that loads again to the same tree. TinyXML reads a lead byte with the
// byte after it, whatever that is.
TEST(YXmlRoundTripTest, LoadedValuesSaveAsTheyLoad) {
  // The lead byte \xC3 takes the ampersand after it as its second byte, so the reference is not
  // decoded and its five characters stay as text. The lone \xC3 becomes the replacement character,
  // and so does the control character that the numeric reference at the end decodes to.
  auto loaded = xmltest::Parsed(kDocumentKinds[0], "<r a=\"\xC3&amp;\"><t>\xC3&amp;x&#x1B;</t></r>");
  YXmlNode root = loaded->GetRoot();
  EXPECT_STREQ(REPLACEMENT "&amp;x" REPLACEMENT, loaded->GetChildText(root, "t"));
  EXPECT_STREQ(REPLACEMENT "&amp;", loaded->GetAttributeText(root, "a"));
  std::string printed = xmltest::Printed(*loaded);
  // Each pass compares with the print of the pass before, so an ampersand escaped once too often,
  // or once too rarely, would show as a text that grows or shrinks.
  for (int cycle = 0; cycle < 2; ++cycle) {
    auto again = xmltest::Parsed(kDocumentKinds[0], printed);
    EXPECT_STREQ(REPLACEMENT "&amp;x" REPLACEMENT, again->GetChildText(again->GetRoot(), "t"));
    EXPECT_EQ(printed, xmltest::Printed(*again));
    printed = xmltest::Printed(*again);
  }
}

// A loaded declaration is saved as what the saved text is: XML 1.0 in
// UTF-8, with its standalone value only when that is "yes" or "no". Values
// as loaded could end inside a UTF-8 sequence that swallows the closing
// quote, and the declaration then swallows the root's start tag.
TEST(YXmlRoundTripTest, LoadedDeclarationSavesAsKnownValues) {
  // The version and encoding saved do not depend on those loaded: even 1.1 with ISO-8859-1 is
  // saved as 1.0 with UTF-8. For standalone, "yes" and "no" are carried over, while "maybe" and
  // the unquoted bytes are dropped together with the attribute name.
  const struct {
    const char* declaration;
    const char* saved;  // "" when the document saves no declaration
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>"},
      {"<?xml version='1.0' standalone='yes'?>", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\xDE\x91\x90\xE4 ?>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
      {"<?xml version=\"1.0\xE4\" encoding=\"\xC3\" standalone=\"maybe\"?>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
      {"<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
      {"<?xml?>", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // PrintToString escapes the bytes that are not valid UTF-8, which keeps the failure message
    // readable.
    SCOPED_TRACE(testing::PrintToString(c.declaration));
    auto loaded = xmltest::Parsed(kDocumentKinds[0], std::string(c.declaration) + "\n<r a=\"1\"><e>x</e></r>\n");
    const std::string printed = xmltest::Printed(*loaded);
    // The line break belongs to the declaration, so it is expected only where one is saved; the
    // rest of the output is the same for every case.
    EXPECT_EQ(std::string(c.saved) + (*c.saved ? "\n" : "") + "<r a=\"1\">\n    <e>x</e>\n</r>\n", printed);
    // Had the declaration swallowed the start tag, the root would be missing or would not be "r",
    // so both kinds are asked for its name and for the child's text.
    for (const DocumentKind& kind : kDocumentKinds) {
      auto again = xmltest::Parsed(kind, printed);
      ASSERT_NE(nullptr, again->GetRoot()) << kind.name;
      EXPECT_STREQ("r", again->GetName(again->GetRoot())) << kind.name;
      EXPECT_STREQ("x", again->GetChildText(again->GetRoot(), "e")) << kind.name;
    }
  }
}

// Names that are not XML names are refused before anything enters the tree,
// so that a saved document always loads again.
TEST(YXmlRoundTripTest, OnlyXmlNamesEnterTheTree) {
  // Some characters are refused only at the start: the bytes \xC2\xB7 fail before an x here but
  // pass after one in the accepted list, and the colon, full stop, hyphen and digits behave the
  // same way.
  const char* const refused[] = {"Key 1", "1st", "a<b", "", ":x", "-x", ".x", "a&b", "a\"b", "a/b",
                                 "a=b", "a\xC3", "x\xFF", "\xEF\xBF\xBE", "a\tb", "\xC2\xB7x"};
  for (const char* name : refused) {
    SCOPED_TRACE(testing::PrintToString(name));
    auto document = xmltest::NewTree();
    YXmlNode root = document->GetRoot();
    // Gives the two renaming calls below something to rename, and gives the printed form some
    // content that a refused call could damage.
    YXmlNode kept = document->AddChild(root, "kept");
    document->AddAttribute(root, "attribute", "1");
    const std::string before = xmltest::Printed(*document);
    // A refusal must also leave the present root in place, which the comparison at the end of the
    // loop would reveal.
    EXPECT_EQ(nullptr, document->CreateRoot(name));
    EXPECT_EQ(nullptr, document->NewElement(name));
    EXPECT_EQ(nullptr, document->AddChild(root, name));
    EXPECT_EQ(nullptr, document->AddTextChild(root, name, "value"));
    // The setters create what they do not find, so the name has to be checked before that:
    // otherwise the call could return null and still leave a new element behind.
    EXPECT_EQ(nullptr, document->SetChildText(root, name, "value"));
    EXPECT_EQ(nullptr, document->SetChildUint32(root, name, 1));
    EXPECT_EQ(nullptr, document->AddAttribute(root, name, "value"));
    EXPECT_EQ(nullptr, document->SetAttributeText(root, name, "value"));
    EXPECT_EQ(nullptr, document->NewAttribute(name, "value"));
    // The renaming calls return a string, so a refusal is an empty string here and not null. The
    // old name stays, as the printed form shows.
    EXPECT_STREQ("", document->SetName(kept, name));
    EXPECT_STREQ("", document->SetAttributeName(document->FindAttribute(root, "attribute"), name));
    EXPECT_EQ(nullptr, YXmlAddChild(root, name));
    EXPECT_EQ(nullptr, YXmlSetChildText(root, name, "value"));
    EXPECT_EQ(nullptr, YXmlAddAttribute(root, name, "value"));
    EXPECT_EQ(before, xmltest::Printed(*document));
  }

  // The literals are split before "e" and "1" because either would otherwise be taken as another
  // digit of the hex escape.
  const char* const accepted[] = {"Key1", "_k", "a-b.c:d", "Gr\xC3\xBC\xC3\x9F" "e", "x\xC2\xB7" "1",
                                  "\xE6\x97\xA5", "\xF0\x90\x80\x80"};
  for (const char* name : accepted) {
    SCOPED_TRACE(testing::PrintToString(name));
    auto document = xmltest::NewTree();
    YXmlNode root = document->GetRoot();
    ASSERT_NE(nullptr, document->SetChildText(root, name, "value"));
    ASSERT_NE(nullptr, document->SetAttributeText(root, name, "value"));
    for (const DocumentKind& kind : kDocumentKinds) {
      auto read = xmltest::Parsed(kind, xmltest::Printed(*document));
      EXPECT_STREQ("value", read->GetChildText(read->GetRoot(), name)) << kind.name;
      EXPECT_STREQ("value", read->GetAttributeText(read->GetRoot(), name)) << kind.name;
    }
  }
}

// Saving and loading give an equal tree: texts keep their white space, also
// beside child elements, and the printed form is the same after each cycle.
TEST(YXmlRoundTripTest, TextsKeepTheirWhiteSpaceAcrossCycles) {
  // The first text need not be the first child: in the second case it follows an element. In the
  // third, only "  one  " counts and the later texts are not joined to it. White space on its own
  // is given as CDATA in the last two cases.
  const struct {
    const char* document;
    const char* text;  // the first text of "e"
  } cases[] = {
      {"<r><e>text<b/></e></r>", "text"},
      {"<r><e><b/>text</e></r>", "text"},
      {"<r><e>  one  <b>inner<c/></b> two <c><d/></c>three</e></r>", "  one  "},
      {"<r><e>  padded\n  </e></r>", "  padded\n  "},
      {"<r><e><![CDATA[ <raw> ]]><b/></e></r>", " <raw> "},
      {"<r><e><![CDATA[ \t\n ]]></e></r>", " \t\n "},
      {"<r><e><![CDATA[   ]]><b/><![CDATA[ ]]></e></r>", "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    auto document = xmltest::Parsed(kDocumentKinds[0], c.document);
    YXmlNode e = document->FindChild(document->GetRoot(), "e");
    ASSERT_STREQ(c.text, document->GetText(e));
    // The read-only document gives the text of the first child only.
    const bool textFirst = document->GetFirstChild(e) == nullptr;
    std::string printed = xmltest::Printed(*document);
    for (int cycle = 0; cycle < 3; ++cycle) {
      for (const DocumentKind& kind : kDocumentKinds) {
        // Only the read-only kind is left out, and only where GetFirstChild found a child; the
        // writable kind checks every case.
        if (!kind.writable && !textFirst) continue;
        auto read = xmltest::Parsed(kind, printed);
        EXPECT_STREQ(c.text, read->GetChildText(read->GetRoot(), "e")) << kind.name << " cycle " << cycle;
      }
      // Saving must not add indentation next to a text, because that would become part of the text
      // and grow with every cycle.
      auto again = xmltest::Parsed(kDocumentKinds[0], printed);
      EXPECT_EQ(printed, xmltest::Printed(*again)) << "cycle " << cycle;
      printed = xmltest::Printed(*again);
    }
  }

  // Built through the interface: a text, then a child element.
  auto built = xmltest::NewTree();
  // SetChildText returns the element it wrote, so the new child goes into "e" behind its text and
  // not beside it.
  YXmlNode e = built->SetChildText(built->GetRoot(), "e", "text");
  built->AddChild(e, "b");
  const std::string printed = xmltest::Printed(*built);
  auto read = xmltest::Parsed(kDocumentKinds[0], printed);
  EXPECT_STREQ("text", read->GetChildText(read->GetRoot(), "e"));
  EXPECT_EQ(printed, xmltest::Printed(*read));
}

TEST(YXmlRoundTripTest, SaveReplacesTheFileOnlyWhenComplete) {
  ScratchDir dir;
  auto document = Written();
  // A folder stands where the file should go: the save fails and leaves no
  // temporary file behind.
  const std::string blocked = dir.Path("blocked.xml");
  ASSERT_TRUE(std::filesystem::create_directory(blocked));
  for (int32_t encoding : {YXML_SAVE_PLAIN, YXML_SAVE_ENCIPHERED}) {
    EXPECT_EQ(0, document->SaveFile(blocked.c_str(), encoding));
    // Here the parent folder does not exist, so the save fails for a different reason than with
    // the blocked path.
    EXPECT_EQ(0, document->SaveFile(dir.Path("no/such/folder.xml").c_str(), encoding));
  }
  EXPECT_EQ(0, document->SavePlainFile(blocked.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // Counts the entries of the scratch folder; the only one allowed is the blocking folder itself,
  // so a leftover temporary file would make it two.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));

  // An existing file is replaced whole.
  const std::string path = dir.Path("doc.xml");
  // Long filler, so that writing over the start without cutting off the rest would leave x
  // characters behind the new document.
  streamtest::WriteFile(path, std::string(100000, 'x'));
  ASSERT_EQ(1, document->SavePlainFile(path.c_str()));
  auto reread = xmltest::kDocumentKinds[0].make(YXML_TEXT_ANSI);
  ASSERT_EQ(1, reread->LoadPlainFile(path.c_str()));
  ExpectWritten(*reread);
}

TEST(YXmlRoundTripTest, SavingNeedsADocument) {
  ScratchDir dir;
  // Holds a value beforehand, to show that a failed SaveString leaves its output as it was.
  YString text = "kept";
  for (const DocumentKind& kind : kDocumentKinds) {
    auto empty = kind.make(YXML_TEXT_ANSI);
    EXPECT_EQ(0, empty->SaveFile(dir.Path("x.xml").c_str(), YXML_SAVE_PLAIN)) << kind.name;
    EXPECT_EQ(0, empty->SaveString(text)) << kind.name;
    YMemoryStream memory;
    ASSERT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
    EXPECT_EQ(0, empty->SaveStream(&memory, YXML_SAVE_ZLIB)) << kind.name;
    EXPECT_EQ(0, empty->SaveStream(nullptr, YXML_SAVE_PLAIN)) << kind.name;
  }
  EXPECT_STREQ("kept", text);
  // The failed saves must not have created x.xml, not even as an empty file.
  EXPECT_TRUE(dir.IsEmpty());
}

}  // namespace
