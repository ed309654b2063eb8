// The bound on the decoded text of each kind of document: a file of its
// bound loads, one byte more is refused as too large before anything is
// parsed, and a small compressed file that decodes past the bound is
// stopped before any of its blocks is decoded. A save refuses what its load
// would.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "StreamTestSupport.h"
#include "XmlTestSupport.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YFileBounds.h"
#include "foundation/YFile.h"
#include "foundation/YFileStream.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "tests/support/SizedDocument.h"

namespace {

using streamtest::ReadFile;
using streamtest::ScratchDir;
using streamtest::WriteFile;
using xmltest::DocumentKind;
using xmltest::kDocumentKinds;

const DocumentKind& kTiny = kDocumentKinds[0];
const DocumentKind& kPugi = kDocumentKinds[1];

// Each kind with the document its reader loads it into.
const struct {
  YFileKind kind;
  const char* name;
  const DocumentKind& document;
} kKinds[] = {
    {YFileKind::Settings, "settings", kTiny},
    {YFileKind::Configuration, "configuration", kTiny},
    {YFileKind::PidScript, "PID script", kTiny},
    {YFileKind::DynoPull, "dyno pull", kTiny},
    {YFileKind::DragStripRun, "drag strip run", kTiny},
    {YFileKind::ItemTemplate, "item template", kTiny},
    {YFileKind::DashboardLayout, "dashboard layout", kTiny},
    {YFileKind::VectorDashboard, "vector dashboard", kPugi},
    {YFileKind::LogXml, "XML log", kPugi},
};

// A file stream that counts the bytes read from it: what the decoder took.
class CountingFileStream : public YFileStream {
 public:
  YStatus Read(void* buffer, int64_t n, int64_t& count) override {
    const YStatus status = YFileStream::Read(buffer, n, count);
    bytesRead += count;
    return status;
  }
  int64_t bytesRead = 0;
};

class YFileBoundsTest : public testing::Test {
 protected:
  // The document file of that size and form, written once for the test.
  const std::string& Document(uint64_t size, bool encoded) {
    std::string& path = files_[{size, encoded}];
    if (path.empty()) {
      path = dir_.Path(std::to_string(size) + (encoded ? ".zlib" : ".xml"));
      EXPECT_TRUE(sizedtest::WriteSizedDocument(path, size, encoded));
    }
    return path;
  }

  ScratchDir dir_;
  std::map<std::tuple<uint64_t, bool>, std::string> files_;
};

TEST_F(YFileBoundsTest, EachKindLoadsUpToItsBoundAndRefusesMore) {
  // Kinds that share a bound and a document are one case.
  std::set<std::tuple<uint64_t, std::string, bool>> done;
  for (const auto& kind : kKinds) {
    const uint64_t bound = YFileDecodedBound(kind.kind);
    for (bool encoded : {false, true}) {
      if (!done.insert({bound, kind.document.name, encoded}).second) continue;
      SCOPED_TRACE(std::string(kind.name) + (encoded ? ", encoded" : ", plain"));
      auto document = kind.document.make(YXML_TEXT_ANSI);
      EXPECT_EQ(1, document->LoadFile(Document(bound, encoded).c_str(), bound)) << "at the bound";
      EXPECT_EQ(YSTATUS_SUCCESS, document->GetLoadStatus());
      EXPECT_STREQ("r", document->GetName(document->GetRoot()));

      EXPECT_EQ(0, document->LoadFile(Document(bound + 1, encoded).c_str(), bound)) << "one byte past it";
      EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, document->GetLoadStatus());
      EXPECT_EQ(nullptr, document->GetRoot());
    }
  }
}

// A compression bomb: a few hundred KB that decode to twice the bound. The
// decoder reads the file's header and trailer, finds the total too large,
// and decodes no block.
TEST_F(YFileBoundsTest, ACompressedFileDecodingPastTheBoundIsStoppedBeforeItsFirstBlock) {
  for (uint64_t bound : {YFILE_BOUND_SMALL, YFILE_BOUND_LARGE}) {
    const std::string& bomb = Document(2 * bound, true);
    const int64_t fileSize = int64_t(ReadFile(bomb).size());
    EXPECT_LT(uint64_t(fileSize), bound / 64) << "a small file";
    for (const DocumentKind& kind : kDocumentKinds) {
      SCOPED_TRACE(std::to_string(bound) + ", " + kind.name);
      CountingFileStream file;
      ASSERT_EQ(YSTATUS_SUCCESS, file.Open(bomb.c_str(), YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING));
      auto document = kind.make(YXML_TEXT_ANSI);
      EXPECT_EQ(0, document->LoadStream(&file, bound));
      EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, document->GetLoadStatus());
      EXPECT_EQ(2 * int64_t(YENCODED_HEADER_SIZE), file.bytesRead) << "the header and the trailer, no block";
    }
  }
}

// A file whose trailer understates its total: decoding stops at the stated
// total, so the blocks past it are never read, whatever they decode to.
TEST_F(YFileBoundsTest, DecodingStopsAtTheStatedTotal) {
  const uint64_t real = 8 * YFILE_BOUND_SMALL;
  std::string bytes = ReadFile(Document(real, true));
  const uint64_t stated = YFILE_BOUND_SMALL / 4;
  for (int i = 0; i < 8; ++i) bytes[bytes.size() - 64 + 48 + i] = char(stated >> (8 * i));
  const std::string path = dir_.Path("understated.zlib");
  WriteFile(path, bytes);
  for (const DocumentKind& kind : kDocumentKinds) {
    SCOPED_TRACE(kind.name);
    CountingFileStream file;
    ASSERT_EQ(YSTATUS_SUCCESS, file.Open(path.c_str(), YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING));
    auto document = kind.make(YXML_TEXT_ANSI);
    EXPECT_EQ(0, document->LoadStream(&file, YFILE_BOUND_SMALL)) << "the text is cut before its end tag";
    EXPECT_EQ(YSTATUS_READ_FAILED, document->GetLoadStatus());
    // A thirty-second of the blocks, and one more for the last piece.
    EXPECT_LE(file.bytesRead, int64_t(bytes.size()) / 32 + int64_t(bytes.size()) / 256 + 128);
  }
}

// A save takes the bound its load takes: a text the load would refuse is
// not written, plain or encoded, to a file (which stays as it was, "File
// too large" being the reason of the failed write) or to a stream; a text
// within the bound is written and loads again.
TEST_F(YFileBoundsTest, ASaveWritesNoTextItsLoadWouldRefuse) {
  YTinyXmlDocument document(YXML_TEXT_ANSI);
  document.CreateNew();
  document.SetText(document.CreateRoot("r"), std::string(5000, 'x').c_str());
  YString printed;
  ASSERT_EQ(1, document.SaveString(printed));
  const uint64_t size = uint64_t(printed.Length());
  const std::string path = dir_.Path("saved.xml");
  for (const int32_t encoding : {YXML_SAVE_PLAIN, YXML_SAVE_ZLIB}) {
    SCOPED_TRACE(encoding);
    WriteFile(path, "earlier");
    EXPECT_EQ(0, document.SaveFile(path.c_str(), encoding, YSaveAccess::Shared, size - 1));
    EXPECT_STREQ("File too large", YTakeWriteFailure().c_str());
    EXPECT_EQ("earlier", ReadFile(path));
    YMemoryStream memory;
    ASSERT_EQ(YSTATUS_SUCCESS, memory.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
    EXPECT_EQ(0, document.SaveStream(&memory, encoding, size - 1));
    int64_t written = -1;
    EXPECT_EQ(YSTATUS_SUCCESS, memory.GetSize(written));
    EXPECT_EQ(0, written);

    ASSERT_EQ(1, document.SaveFile(path.c_str(), encoding, YSaveAccess::Shared, size));
    YTinyXmlDocument loaded(YXML_TEXT_ANSI);
    EXPECT_EQ(1, loaded.LoadFile(path.c_str(), size));
    EXPECT_EQ(0, loaded.LoadFile(path.c_str(), size - 1));
  }
}

TEST_F(YFileBoundsTest, FlatLoadsReportTheirStatus) {
  const std::string& path = Document(YFILE_BOUND_SMALL + 1, false);
  YStatus status = YSTATUS_SUCCESS;
  EXPECT_EQ(nullptr, YXmlLoadFile(path.c_str(), YFILE_BOUND_SMALL, &status));
  EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, status);
  YTinyXmlDocument* loaded = YXmlLoadFile(path.c_str(), YFILE_BOUND_SMALL + 1, &status);
  EXPECT_NE(nullptr, loaded);
  EXPECT_EQ(YSTATUS_SUCCESS, status);
  YXmlFreeDocument(loaded);
  EXPECT_EQ(nullptr, YXmlLoadFile(dir_.Path("missing.xml").c_str(), YFILE_BOUND_SMALL, &status));
  EXPECT_EQ(YSTATUS_READ_FAILED, status);

  YFileStream stream;
  ASSERT_EQ(YSTATUS_SUCCESS, stream.Open(path.c_str(), YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING));
  EXPECT_EQ(nullptr, YXmlLoadStream(&stream, YFILE_BOUND_SMALL, &status));
  EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, status);
}

}  // namespace
