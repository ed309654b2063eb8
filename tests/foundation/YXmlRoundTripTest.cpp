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
  std::function<bool(YXmlDocument&, YXmlNode)> readsBack;
};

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

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 13);
  return bytes;
}

std::string CaseName(size_t i) { return "case" + std::to_string(i); }

// The document every round trip writes.
std::unique_ptr<YTinyXmlDocument> Written() {
  auto document = xmltest::NewTree();
  YXmlNode root = document->GetRoot();
  for (size_t i = 0; i < std::size(kTypedValues); ++i) {
    YXmlNode element = document->AddChild(root, CaseName(i).c_str());
    kTypedValues[i].write(*document, element);
    EXPECT_STREQ(kTypedValues[i].text, document->GetChildText(element, "v")) << i;
    EXPECT_STREQ(kTypedValues[i].text, document->GetAttributeText(element, "v")) << i;
  }
  document->SetChildText(root, "text", kText);
  document->SetAttributeText(root, "text", kText);
  document->WriteBlob(root, "empty", nullptr, 0);
  const std::vector<uint8_t> bytes = Pattern(1000);
  document->WriteBlob(root, "blob", bytes.data(), bytes.size());
  return document;
}

// Checks everything Written() put into the document.
void ExpectWritten(YXmlDocument& document) {
  YXmlNode root = document.GetRoot();
  ASSERT_NE(nullptr, root);
  EXPECT_STREQ("root", document.GetName(root));
  for (size_t i = 0; i < std::size(kTypedValues); ++i) {
    YXmlNode element = document.FindChild(root, CaseName(i).c_str());
    EXPECT_STREQ(kTypedValues[i].text, document.GetChildText(element, "v")) << i;
    EXPECT_TRUE(kTypedValues[i].readsBack(document, element)) << kTypedValues[i].text;
  }
  EXPECT_STREQ(kText, document.GetChildText(root, "text"));
  EXPECT_STREQ(kText, document.GetAttributeText(root, "text"));

  EXPECT_EQ(0u, document.GetBlobSize(root, "empty"));
  uint8_t untouched = 0xAB;
  EXPECT_EQ(1, document.ReadBlob(root, "empty", &untouched, 0));
  EXPECT_EQ(0xAB, untouched);

  ASSERT_EQ(1000u, document.GetBlobSize(root, "blob"));
  std::vector<uint8_t> bytes(1000);
  EXPECT_EQ(1, document.ReadBlob(root, "blob", bytes.data(), bytes.size()));
  EXPECT_EQ(Pattern(1000), bytes);
}

TEST(YXmlRoundTripTest, WrittenDocumentReadsInMemory) {
  auto document = Written();
  ExpectWritten(*document);
}

struct Encoding {
  const char* name;
  int32_t encoding;
  int codec;  // the codec its blocks name; -1 for plain text
};

const Encoding kEncodings[] = {
    {"plain", YXML_SAVE_PLAIN, -1},
    {"zlib", YXML_SAVE_ZLIB, YCODEC_ZLIB},
    {"enciphered", YXML_SAVE_ENCIPHERED, YCODEC_ZLIB_SCRAMBLE_A_IDEA},
    {"other_number", 9, -1},
};

class RoundTripTest : public testing::TestWithParam<std::tuple<Encoding, DocumentKind>> {
 protected:
  const Encoding& encoding() const { return std::get<0>(GetParam()); }
  const DocumentKind& reader() const { return std::get<1>(GetParam()); }

  // Plain text starts with the declaration; an encoded stream with its
  // header, followed by the first block's header naming the codec.
  void ExpectFormat(const std::string& bytes) {
    if (encoding().codec < 0) {
      EXPECT_EQ(0u, bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n", 0));
    } else {
      ASSERT_GT(bytes.size(), 128u);
      EXPECT_EQ("QMKF", bytes.substr(0, 4));
      EXPECT_EQ(encoding().codec, uint8_t(bytes[64 + 5]));
      EXPECT_EQ(std::string::npos, bytes.find("case0"));
    }
  }
};

TEST_P(RoundTripTest, File) {
  ScratchDir dir;
  const std::string path = dir.Path("doc.xml");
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
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
  ASSERT_EQ(1, Written()->SaveStream(&memory, encoding().encoding));
  int64_t size = 0;
  memory.GetSize(size);
  ExpectFormat(std::string(static_cast<const char*>(memory.GetBuffer()), size_t(size)));
  auto document = reader().make(YXML_TEXT_ANSI);
  ASSERT_EQ(YSTATUS_SUCCESS, memory.Seek(0, YSTREAM_SEEK_START));
  ASSERT_EQ(1, document->LoadStream(&memory));
  ExpectWritten(*document);
}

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

TEST(YXmlRoundTripTest, SaveReplacesTheFileOnlyWhenComplete) {
  ScratchDir dir;
  auto document = Written();
  // A folder stands where the file should go: the save fails and leaves no
  // temporary file behind.
  const std::string blocked = dir.Path("blocked.xml");
  ASSERT_TRUE(std::filesystem::create_directory(blocked));
  for (int32_t encoding : {YXML_SAVE_PLAIN, YXML_SAVE_ENCIPHERED}) {
    EXPECT_EQ(0, document->SaveFile(blocked.c_str(), encoding));
    EXPECT_EQ(0, document->SaveFile(dir.Path("no/such/folder.xml").c_str(), encoding));
  }
  EXPECT_EQ(0, document->SavePlainFile(blocked.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));

  // An existing file is replaced whole.
  const std::string path = dir.Path("doc.xml");
  streamtest::WriteFile(path, std::string(100000, 'x'));
  ASSERT_EQ(1, document->SavePlainFile(path.c_str()));
  auto reread = xmltest::kDocumentKinds[0].make(YXML_TEXT_ANSI);
  ASSERT_EQ(1, reread->LoadPlainFile(path.c_str()));
  ExpectWritten(*reread);
}

TEST(YXmlRoundTripTest, SavingNeedsADocument) {
  ScratchDir dir;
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
  EXPECT_TRUE(dir.IsEmpty());
}

}  // namespace
