// Behaviour every stream kind shares: transfers, positions, sizes, the text
// and character operations of the base, closed-stream codes and copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "foundation/YString.h"

using namespace streamtest;

namespace {

// A test body runs once for each stream kind, so what it asserts must hold for them all;
// differences go through flags such as clampsOnShrink. The scratch folder belongs to the fixture
// and so outlives the streams that a test opens in it.
class StreamKindTest : public testing::TestWithParam<StreamKind> {
 protected:
  const StreamKind& kind() const { return GetParam(); }
  // Hands back an open, filled stream at position 0. Writing moves the position, hence the Seek;
  // without bytes the write is skipped.
  std::unique_ptr<YStream> Fresh(const std::string& bytes = std::string()) {
    std::unique_ptr<YStream> stream = OpenEmpty(kind(), dir_);
    if (!bytes.empty()) {
      EXPECT_EQ(WriteAll(*stream, bytes), YSTATUS_SUCCESS);
    }
    EXPECT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
    return stream;
  }
  int64_t Position(YStream& stream) {
    int64_t position = -1;
    EXPECT_EQ(stream.Tell(position), YSTATUS_SUCCESS);
    return position;
  }
  int64_t Size(YStream& stream) {
    int64_t size = -1;
    EXPECT_EQ(stream.GetSize(size), YSTATUS_SUCCESS);
    return size;
  }
  ScratchDir dir_;
};

TEST_P(StreamKindTest, WritesReadsAndReportsPositionAndSize) {
  std::unique_ptr<YStream> stream = OpenEmpty(kind(), dir_);
  EXPECT_EQ(stream->GetType(), kind().type);
  EXPECT_TRUE(stream->IsEof());
  ASSERT_EQ(WriteAll(*stream, "hello world"), YSTATUS_SUCCESS);
  EXPECT_EQ(Position(*stream), 11);
  EXPECT_EQ(Size(*stream), 11);
  EXPECT_TRUE(stream->IsEof());

  // Of 11 bytes, 5 back from the end is position 6, the w. After reading 3 the position is 9, and
  // 4 back from there is 5, the space.
  ASSERT_EQ(stream->Seek(-5, YSTREAM_SEEK_END), YSTATUS_SUCCESS);
  EXPECT_EQ(Position(*stream), 6);
  EXPECT_FALSE(stream->IsEof());
  char part[3];
  int64_t count = 0;
  ASSERT_EQ(stream->Read(part, 3, count), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(part, 3), "wor");
  ASSERT_EQ(stream->Seek(-4, YSTREAM_SEEK_CURRENT), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(*stream), " world");
  EXPECT_EQ(Size(*stream), 11);

  // Asking more than remains gives what remains; then the end of the data.
  ASSERT_EQ(stream->Seek(9, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  char tail[10];
  // Two bytes are left at position 9. A short read is still a success with its count; the end is
  // reported by the next read, which brings nothing.
  ASSERT_EQ(stream->Read(tail, sizeof tail, count), YSTATUS_SUCCESS);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stream->Read(tail, sizeof tail, count), YSTATUS_END_OF_DATA);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream->Close(), YSTATUS_SUCCESS);
}

TEST_P(StreamKindTest, WritesInTheMiddleThenReadsOnAndWritesAgain) {
  // A file stream must switch between reading and writing correctly.
  std::unique_ptr<YStream> stream = Fresh("abcdefgh");
  char two[2];
  int64_t count = 0;
  ASSERT_EQ(stream->Seek(2, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->Read(two, 2, count), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(two, 2), "cd");
  // No Seek separates the read from the write, or the write from the next read. C file streams
  // need a positioning call or a flush at such a switch, so the stream has to see to it itself.
  // The position runs 4, 6, 8, 9: XY replaces ef, and Z lengthens the data.
  ASSERT_EQ(WriteAll(*stream, "XY"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->Read(two, 2, count), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(two, 2), "gh");
  ASSERT_EQ(WriteAll(*stream, "Z"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(*stream), "abcdXYghZ");
}

TEST_P(StreamKindTest, RefusesBadArgumentsAndOrigins) {
  std::unique_ptr<YStream> stream = Fresh("abc");
  char byte;
  int64_t count = 5;
  // The count starts at 5 to show that a refused read sets it to 0.
  EXPECT_EQ(stream->Read(&byte, -1, count), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream->Read(nullptr, 1, count), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream->Write(&byte, -1, count), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream->Write(nullptr, 1, count), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream->Seek(0, 3), YSTATUS_SEEK_FAILED);
  EXPECT_EQ(stream->SetSize(-1), YSTATUS_NEGATIVE_SIZE);
  // The casts pick the narrow or the wide overload; a bare nullptr would fit both.
  EXPECT_EQ(stream->WriteText(static_cast<const char*>(nullptr)), YSTATUS_INVALID_ARGUMENT);
  EXPECT_EQ(stream->WriteText(static_cast<const char16_t*>(nullptr)), YSTATUS_INVALID_ARGUMENT);
  // None of the refused calls may change the size or move the position, which is why the whole
  // text can be read without a Seek.
  EXPECT_EQ(Size(*stream), 3);
  EXPECT_EQ(ReadRest(*stream), "abc");
}

struct LineCase {
  const char* bytes;
  std::vector<const char*> lines;  // then the end of the data
};

TEST_P(StreamKindTest, ReadLineKeepsLineEndsAndEndsWithEndOfData) {
  const LineCase cases[] = {
      {"ab", {"ab"}},  // a last line without a line feed
      {"ab\r\ncd\n", {"ab\r\n", "cd\n"}},
      {"\n\nx", {"\n", "\n", "x"}},
      {"", {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::unique_ptr<YStream> stream = Fresh(c.bytes);
    // This text must not survive: ReadLine replaces it, and at the end of the data it leaves the
    // string empty.
    YString line("stale");
    for (const char* expected : c.lines) {
      ASSERT_EQ(stream->ReadLine(line), YSTATUS_SUCCESS);
      EXPECT_STREQ(line.c_str(), expected);
    }
    EXPECT_EQ(stream->ReadLine(line), YSTATUS_END_OF_DATA);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(stream->GetLine(line), YSTATUS_END_OF_DATA);
  }
}

TEST_P(StreamKindTest, WideTextRoundTripsInSixteenBitUnits) {
  std::unique_ptr<YStream> stream = OpenEmpty(kind(), dir_);
  YWString text;
  text.Append(u"Gr\u00fc\u00dfe\n");
  ASSERT_EQ(stream->WriteText(text), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteText(u"\u20ac"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteChar(u'!'), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteChar('x'), YSTATUS_SUCCESS);  // one odd byte at the end
  // The text has 6 units, and the euro sign and the exclamation mark add one each: 8 units of 2
  // bytes, plus the single narrow byte, make 17. No terminator is written.
  EXPECT_EQ(Size(*stream), 2 * 8 + 1);

  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  YWString line;
  ASSERT_EQ(stream->ReadLine(line), YSTATUS_SUCCESS);
  EXPECT_TRUE(line == text);
  char16_t unit = 0;
  ASSERT_EQ(stream->ReadChar(unit), YSTATUS_SUCCESS);
  EXPECT_EQ(unit, u'\u20ac');
  ASSERT_EQ(stream->ReadChar(unit), YSTATUS_SUCCESS);
  EXPECT_EQ(unit, u'!');
  // Half a unit is the end of the data, not a unit.
  EXPECT_EQ(stream->ReadChar(unit), YSTATUS_END_OF_DATA);
  EXPECT_EQ(stream->ReadLine(line), YSTATUS_END_OF_DATA);
}

TEST_P(StreamKindTest, NarrowTextAndCharacterOperations) {
  std::unique_ptr<YStream> stream = OpenEmpty(kind(), dir_);
  ASSERT_EQ(stream->PutText("one "), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->PutText(YString("two ")), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteText(YString("three")), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->PutChar('\n'), YSTATUS_SUCCESS);
  // Empty text writes nothing and is no failure.
  ASSERT_EQ(stream->WriteText(""), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteText(u""), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->WriteChar('4'), YSTATUS_SUCCESS);
  EXPECT_EQ(Size(*stream), 15);

  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  YString line;
  ASSERT_EQ(stream->GetLine(line), YSTATUS_SUCCESS);
  EXPECT_STREQ(line.c_str(), "one two three\n");
  char c = 0;
  ASSERT_EQ(stream->GetChar(c), YSTATUS_SUCCESS);
  EXPECT_EQ(c, '4');
  EXPECT_EQ(stream->ReadChar(c), YSTATUS_END_OF_DATA);
}

struct ClosedCase {
  const char* operation;
  // Wraps one call together with local variables for its results, so that one table can hold
  // operations with different parameters.
  std::function<YStatus(YStream&)> call;
};

TEST_P(StreamKindTest, EveryOperationOfAClosedStreamReportsNotOpen) {
  static const ClosedCase cases[] = {
      {"Close", [](YStream& s) { return s.Close(); }},
      {"Read", [](YStream& s) { char b; int64_t n; return s.Read(&b, 1, n); }},
      {"Write", [](YStream& s) { int64_t n; return s.Write("x", 1, n); }},
      {"Seek", [](YStream& s) { return s.Seek(0, YSTREAM_SEEK_START); }},
      {"Tell", [](YStream& s) { int64_t p; return s.Tell(p); }},
      {"GetSize", [](YStream& s) { int64_t n; return s.GetSize(n); }},
      {"SetSize", [](YStream& s) { return s.SetSize(1); }},
      {"Flush", [](YStream& s) { return s.Flush(); }},
      {"ReadLine", [](YStream& s) { YString l; return s.ReadLine(l); }},
      {"ReadChar", [](YStream& s) { char16_t c; return s.ReadChar(c); }},
      {"WriteText", [](YStream& s) { return s.WriteText("x"); }},
      {"CopyTo", [](YStream& s) {
         // The target is opened, so the NOT_OPEN result has to come from the source.
         YMemoryStream target;
         target.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
         return s.CopyTo(target);
       }},
  };
  // A stream that was never opened and one that was opened and then closed must answer alike.
  std::unique_ptr<YStream> never = kind().make();
  std::unique_ptr<YStream> closed = Fresh("data");
  ASSERT_EQ(closed->Close(), YSTATUS_SUCCESS);
  for (YStream* stream : {never.get(), closed.get()}) {
    EXPECT_TRUE(stream->IsEof());
    for (const ClosedCase& c : cases) {
      EXPECT_EQ(c.call(*stream), YSTATUS_NOT_OPEN) << c.operation;
    }
  }
}

TEST_P(StreamKindTest, OpeningAnOpenStreamIsRefused) {
  std::unique_ptr<YStream> stream = Fresh("keep");
  // Names a different target: had the Open gone through, "keep" could no longer be read. The
  // refused call must also leave the position at 0.
  std::string target = kind().target(dir_, "other.bin");
  EXPECT_EQ(stream->Open(target.c_str(), YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE,
                         YSTREAM_CREATE_ALWAYS),
            YSTATUS_ALREADY_OPEN);
  EXPECT_EQ(ReadRest(*stream), "keep");
}

TEST_P(StreamKindTest, ShrinkingBelowThePositionEndsTheData) {
  std::unique_ptr<YStream> stream = Fresh(std::string(100, 'a'));
  ASSERT_EQ(stream->Seek(80, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->SetSize(40), YSTATUS_SUCCESS);
  EXPECT_EQ(Size(*stream), 40);
  // Kinds differ here: some pull the position back to the new end, others leave it at 80, beyond
  // the data. Either way the next reads find the end.
  EXPECT_EQ(Position(*stream), kind().clampsOnShrink ? 40 : 80);
  EXPECT_TRUE(stream->IsEof());
  char byte;
  int64_t count = 0;
  EXPECT_EQ(stream->Read(&byte, 1, count), YSTATUS_END_OF_DATA);
  EXPECT_EQ(stream->Read(&byte, 1, count), YSTATUS_END_OF_DATA);
  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(*stream), std::string(40, 'a'));
}

TEST_P(StreamKindTest, GrowingShowsZerosNeverOldBytes) {
  std::unique_ptr<YStream> stream = Fresh(std::string(100, 'a'));
  // Bytes 10 to 29 held 'a' before the shrink. A stream that merely lowered its size and raised it
  // again would bring them back, but they must read as zeros.
  ASSERT_EQ(stream->SetSize(10), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->SetSize(30), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(*stream), std::string(10, 'a') + std::string(20, '\0'));

  // Writing past the end after a shrink leaves zeros in the gap as well.
  ASSERT_EQ(stream->Seek(30, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->SetSize(5), YSTATUS_SUCCESS);
  // A kind that clamps now stands at 5 and needs the Seek to get back to 30; the others are still
  // there. The write then gives 5 letters, 25 zeros and z, 31 bytes in all.
  if (kind().clampsOnShrink) {
    ASSERT_EQ(stream->Seek(30, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  }
  ASSERT_EQ(WriteAll(*stream, "z"), YSTATUS_SUCCESS);
  ASSERT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(ReadRest(*stream), std::string(5, 'a') + std::string(25, '\0') + "z");
}

// Kinds that hold huge sizes without using the memory itself.
class SparseStreamKindTest : public StreamKindTest {};

std::vector<StreamKind> SparseKinds() {
  std::vector<StreamKind> kinds;
  for (const StreamKind& kind : kStreamKinds) {
    if (kind.sparse) kinds.push_back(kind);
  }
  return kinds;
}

TEST_P(SparseStreamKindTest, PositionsAndSizesPastFourGigabytes) {
  // 4294979641 does not fit in 32 bits; a stream that cut it there would report 12345.
  const int64_t big = (int64_t(1) << 32) + 12345;
  std::unique_ptr<YStream> stream = OpenEmpty(kind(), dir_);
  ASSERT_EQ(stream->SetSize(big), YSTATUS_SUCCESS);
  EXPECT_EQ(Size(*stream), big);

  // 2147483655 is just above 2147483647, the largest signed 32-bit number, so a position kept in
  // that type would go wrong.
  const int64_t past2g = (int64_t(1) << 31) + 7;
  ASSERT_EQ(stream->Seek(past2g, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  EXPECT_EQ(Position(*stream), past2g);
  ASSERT_EQ(WriteAll(*stream, "mark"), YSTATUS_SUCCESS);
  EXPECT_EQ(Position(*stream), past2g + 4);
  ASSERT_EQ(stream->Seek(-3, YSTREAM_SEEK_END), YSTATUS_SUCCESS);
  EXPECT_EQ(Position(*stream), big - 3);
  EXPECT_EQ(Size(*stream), big);
  EXPECT_EQ(Position(*stream), big - 3);  // the size query puts the position back

  ASSERT_EQ(stream->Seek(past2g, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  char mark[4];
  int64_t count = 0;
  ASSERT_EQ(stream->Read(mark, 4, count), YSTATUS_SUCCESS);
  EXPECT_EQ(std::string(mark, 4), "mark");
  ASSERT_EQ(stream->SetSize(0), YSTATUS_SUCCESS);
}

TEST_P(StreamKindTest, CopyToEveryKindCopiesFromTheStartToTheTargetsPosition) {
  // Two whole pieces and a short one.
  std::string data;
  // The alphabet repeats every 26 bytes, which does not divide 4096: the second piece begins with
  // 'o', so swapped or repeated pieces show up.
  for (int i = 0; i < 2 * 4096 + 1000; ++i) data += static_cast<char>('a' + i % 26);
  std::unique_ptr<YStream> source = Fresh(data);
  // CopyTo must begin at the start wherever the source stands: at 123 for the first target, then
  // wherever the previous copy left it.
  ASSERT_EQ(source->Seek(123, YSTREAM_SEEK_START), YSTATUS_SUCCESS);

  for (const StreamKind& targetKind : kStreamKinds) {
    SCOPED_TRACE(targetKind.name);
    std::unique_ptr<YStream> target = OpenEmpty(targetKind, dir_, "copy.bin");
    // Puts the target at position 4, so the copy has to land after HEAD and not over it.
    ASSERT_EQ(WriteAll(*target, "HEAD"), YSTATUS_SUCCESS);
    ASSERT_EQ(source->CopyTo(*target), YSTATUS_SUCCESS);
    ASSERT_EQ(target->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
    EXPECT_EQ(ReadRest(*target), "HEAD" + data);
  }
  EXPECT_EQ(source->CopyTo(*source), YSTATUS_INVALID_ARGUMENT);

  std::unique_ptr<YStream> empty = Fresh();
  YMemoryStream target;
  ASSERT_EQ(target.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS),
            YSTATUS_SUCCESS);
  EXPECT_EQ(empty->CopyTo(target), YSTATUS_SUCCESS);
  EXPECT_EQ(Size(target), 0);
}

TEST_P(StreamKindTest, CopyToAReadOnlyTargetReportsItsWriteFailure) {
  std::unique_ptr<YStream> source = Fresh("payload");
  const char block[] = "view";
  YMemoryStream view;
  // Opens a read-only view of the four letters, without the closing zero. CopyTo hands back the
  // target's own status here, not a general write failure.
  ASSERT_EQ(view.OpenBuffer(block, 4), YSTATUS_SUCCESS);
  EXPECT_EQ(source->CopyTo(view), YSTATUS_ACCESS_NOT_ALLOWED);
  EXPECT_STREQ(block, "view");
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ, so
// the name of a stream kind has to follow that.
std::string KindName(const testing::TestParamInfo<StreamKind>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, StreamKindTest, testing::ValuesIn(kStreamKinds), KindName);
// Runs just the tests declared for SparseStreamKindTest; those of its base fixture are not
// repeated.
INSTANTIATE_TEST_SUITE_P(Kinds, SparseStreamKindTest, testing::ValuesIn(SparseKinds()), KindName);

// A memory stream that runs dry: after its budgets, reads bring nothing (with
// the given status) and writes take fewer bytes than asked.
class DryingStream : public YMemoryStream {
 public:
  int64_t readBudget = INT64_MAX;
  int64_t writeBudget = INT64_MAX;
  YStatus dryRead = YSTATUS_SUCCESS;

  YStatus Read(void* buffer, int64_t n, int64_t& count) override {
    count = 0;
    // Once the budget is used up, dryRead comes back with count 0 although the memory stream may
    // still hold bytes. With a budget of 3, a read of 10 brings 3 at most, and the one after that
    // brings none.
    if (readBudget == 0) return dryRead;
    YStatus status = YMemoryStream::Read(buffer, std::min(n, readBudget), count);
    readBudget -= count;
    return status;
  }
  YStatus Write(const void* buffer, int64_t n, int64_t& count) override {
    // The shortened count comes with the status of the base class, so a caller has to compare
    // counts to notice the shortfall.
    YStatus status = YMemoryStream::Write(buffer, std::min(n, writeBudget), count);
    writeBudget -= count;
    return status;
  }
};

std::unique_ptr<DryingStream> OpenDrying(const std::string& bytes) {
  auto stream = std::make_unique<DryingStream>();
  EXPECT_EQ(stream->Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS),
            YSTATUS_SUCCESS);
  // The budgets are still unlimited while the content is written. Callers set them afterwards, or
  // the filling itself would use them up.
  EXPECT_EQ(WriteAll(*stream, bytes), YSTATUS_SUCCESS);
  EXPECT_EQ(stream->Seek(0, YSTREAM_SEEK_START), YSTATUS_SUCCESS);
  return stream;
}

struct DryLineCase {
  int64_t readBudget;
  YStatus dryRead;
  YStatus status;
  const char* line;
};

TEST(YStreamShared, ReadLineReportsAFailureInsideALine) {
  // A budget of 7 covers "abcdef\n" exactly, so the line is complete and "more" is not needed.
  // With 3, the bytes read so far stay in the line next to the failure status.
  const DryLineCase cases[] = {
      {3, YSTATUS_SUCCESS, YSTATUS_READ_FAILED, "abc"},  // nothing read before the end
      {3, YSTATUS_DECODE_FAILED, YSTATUS_DECODE_FAILED, "abc"},
      {0, YSTATUS_DECODE_FAILED, YSTATUS_DECODE_FAILED, ""},
      {0, YSTATUS_SUCCESS, YSTATUS_READ_FAILED, ""},
      {7, YSTATUS_SUCCESS, YSTATUS_SUCCESS, "abcdef\n"},
  };
  for (const DryLineCase& c : cases) {
    SCOPED_TRACE(c.readBudget);
    std::unique_ptr<DryingStream> stream = OpenDrying("abcdef\nmore");
    stream->readBudget = c.readBudget;
    stream->dryRead = c.dryRead;
    YString line;
    // A read that brings nothing but claims success becomes READ_FAILED, because data is still
    // left; a failure status from the read is passed on as it is.
    EXPECT_EQ(stream->ReadLine(line), c.status);
    EXPECT_STREQ(line.c_str(), c.line);
  }
}

struct DryCopyCase {
  const char* what;
  int64_t readBudget;
  YStatus dryRead;
  int64_t writeBudget;
  YStatus status;
};

TEST(YStreamShared, CopyToReportsShortReadsAndWrites) {
  // 5000 lies within the 10000 bytes and is no multiple of 4096, so the shortage strikes inside a
  // piece. A shortage that claims success becomes READ_FAILED or WRITE_FAILED by the side it
  // occurs on, while an error from the source is passed on.
  const DryCopyCase cases[] = {
      {"source runs dry", 5000, YSTATUS_SUCCESS, INT64_MAX, YSTATUS_READ_FAILED},
      {"source read fails", 5000, YSTATUS_DECODE_FAILED, INT64_MAX, YSTATUS_DECODE_FAILED},
      {"target takes less", INT64_MAX, YSTATUS_SUCCESS, 5000, YSTATUS_WRITE_FAILED},
      {"everything flows", INT64_MAX, YSTATUS_SUCCESS, INT64_MAX, YSTATUS_SUCCESS},
  };
  for (const DryCopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DryingStream> source = OpenDrying(std::string(10000, 's'));
    source->readBudget = c.readBudget;
    source->dryRead = c.dryRead;
    std::unique_ptr<DryingStream> target = OpenDrying("");
    target->writeBudget = c.writeBudget;
    EXPECT_EQ(source->CopyTo(*target), c.status);
  }
}

TEST(YStreamShared, ShortTextWritesAreFailures) {
  std::unique_ptr<DryingStream> stream = OpenDrying("");
  // The first text gets 3 of its 6 bytes through and uses up the budget, so the next two writes
  // store nothing. A partial write is thus as much a failure as none.
  stream->writeBudget = 3;
  EXPECT_EQ(stream->WriteText("abcdef"), YSTATUS_WRITE_FAILED);
  EXPECT_EQ(stream->WriteText(u"x"), YSTATUS_WRITE_FAILED);
  EXPECT_EQ(stream->WriteChar('y'), YSTATUS_WRITE_FAILED);
}

}  // namespace
