#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "export/biff_writer.h"
#include "platform/error.h"
#include "test_support/byte_sinks.h"

namespace rotab {
namespace {

using testing::FailingSink;
using testing::StringSink;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

struct RecordCase {
  const char* name;
  std::function<void(ByteSink&)> write;
  std::string expected;
};

// Test lists show the case by its name rather than as a dump of its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class RecordBytes : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordBytes, AreExactlyTheRecord) {
  StringSink sink;
  GetParam().write(sink);
  EXPECT_EQ(sink.bytes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    BiffWriter, RecordBytes,
    ::testing::Values(
        RecordCase{"BofBuild0", [](ByteSink& s) { WriteBof(s, 0); },
                   Bytes({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00})},
        RecordCase{"BofBuildIsLittleEndian", [](ByteSink& s) { WriteBof(s, 0x1234); },
                   Bytes({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x34, 0x12, 0x00, 0x00})},
        RecordCase{"Eof", [](ByteSink& s) { WriteEof(s); }, Bytes({0x0A, 0x00, 0x00, 0x00})},
        RecordCase{"EmptyLabelRowBeforeColumn", [](ByteSink& s) { WriteLabelCell(s, 3, 1, ""); },
                   Bytes({0x04, 0x02, 0x08, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00})},
        RecordCase{"LabelCountsBytesNotCharacters",
                   [](ByteSink& s) { WriteLabelCell(s, 2, 5, "\x8A\xF3"); },  // 希
                   Bytes({0x04, 0x02, 0x0A, 0x00, 0x05, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00,
                          0x8A, 0xF3})},
        RecordCase{
            "LabelWideCoordinates", [](ByteSink& s) { WriteLabelCell(s, 0x0102, 0xFFFF, "a"); },
            Bytes({0x04, 0x02, 0x09, 0x00, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00, 0x01, 0x00, 0x61})},
        RecordCase{"Rk31", [](ByteSink& s) { WriteRkCell(s, 32, 2, 31); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0x00, 0x7E, 0x00,
                          0x00, 0x00})},
        RecordCase{"Rk20", [](ByteSink& s) { WriteRkCell(s, 1, 1, 20); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x52, 0x00,
                          0x00, 0x00})},
        RecordCase{"Rk0", [](ByteSink& s) { WriteRkCell(s, 1, 1, 0); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
                          0x00, 0x00})},
        RecordCase{"RkNegative", [](ByteSink& s) { WriteRkCell(s, 1, 1, -1); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF,
                          0xFF, 0xFF})},
        RecordCase{"RkLargest", [](ByteSink& s) { WriteRkCell(s, 1, 1, kMaxRkValue); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF,
                          0xFF, 0x7F})},
        RecordCase{"RkSmallest", [](ByteSink& s) { WriteRkCell(s, 1, 1, kMinRkValue); },
                   Bytes({0x7E, 0x02, 0x0A, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
                          0x00, 0x80})}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(BiffWriter, OneLabelFileIsTheConcatenationOfItsRecords) {
  StringSink sink;
  WriteBof(sink, 0);
  WriteLabelCell(sink, 1, 1, "abc");
  WriteEof(sink);
  EXPECT_EQ(sink.bytes,
            Bytes({0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                   0x04, 0x02, 0x0B, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00,  //
                   0x61, 0x62, 0x63,                                                        //
                   0x0A, 0x00, 0x00, 0x00}));
}

TEST(BiffWriter, RecordsStandInCallOrderNotRowOrder) {
  StringSink sink;
  WriteRkCell(sink, 1, 9, 7);
  WriteLabelCell(sink, 1, 2, "x");
  WriteRkCell(sink, 0, 5, 1);
  ASSERT_EQ(sink.bytes.size(), 14u + 13u + 14u);
  EXPECT_EQ(sink.bytes.substr(4, 2), Bytes({0x09, 0x00}));
  EXPECT_EQ(sink.bytes.substr(14 + 4, 2), Bytes({0x02, 0x00}));
  EXPECT_EQ(sink.bytes.substr(27 + 4, 2), Bytes({0x05, 0x00}));
}

TEST(BiffWriter, LongestLabelFillsTheDataLength) {
  StringSink sink;
  WriteLabelCell(sink, 1, 1, std::string(kMaxLabelBytes, 'x'));
  ASSERT_EQ(sink.bytes.size(), 12 + kMaxLabelBytes);
  EXPECT_EQ(sink.bytes.substr(2, 2), Bytes({0xFF, 0xFF}));
  EXPECT_EQ(sink.bytes.substr(10, 2), Bytes({0xF7, 0xFF}));
}

// Values the records can't hold would corrupt the stream; they are refused
// before a byte of their record is written.
TEST(BiffWriter, RefusesWhatTheRecordsCannotHoldWithoutWriting) {
  const std::function<void(ByteSink&)> refused[] = {
      [](ByteSink& s) { WriteLabelCell(s, 1, 1, std::string(kMaxLabelBytes + 1, 'x')); },
      [](ByteSink& s) { WriteRkCell(s, 1, 1, kMaxRkValue + 1); },
      [](ByteSink& s) { WriteRkCell(s, 1, 1, kMinRkValue - 1); },
      [](ByteSink& s) { WriteRkCell(s, 1, 1, 2147483647); },
  };
  for (const auto& write : refused) {
    StringSink sink;
    WriteBof(sink, 0);
    EXPECT_THROW(write(sink), Error);
    EXPECT_EQ(sink.bytes.size(), 12u);
  }
}

TEST(BiffWriter, ShortWriteRaisesTheStreamErrorAndKeepsWhatWasWritten) {
  FailingSink sink(20);
  WriteBof(sink, 0);
  try {
    WriteLabelCell(sink, 1, 1, "abc");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "ストリームへの書き込みエラー");
  }
  EXPECT_EQ(sink.bytes.size(), 20u);
  EXPECT_THROW(WriteEof(sink), Error);
}

// A sink that takes a few bytes per call, as an interrupted file write does,
// still gets every byte.
TEST(BiffWriter, SinkTakingPiecesGetsTheWholeRecord) {
  class Trickle : public ByteSink {
   public:
    std::size_t Write(const void* data, std::size_t size) override {
      const std::size_t taken = size < 5 ? size : 5;
      bytes.append(static_cast<const char*>(data), taken);
      return taken;
    }
    std::string bytes;
  } trickle;
  StringSink whole;
  for (ByteSink* sink : {static_cast<ByteSink*>(&trickle), static_cast<ByteSink*>(&whole)}) {
    WriteBof(*sink, 0);
    WriteLabelCell(*sink, 4, 3, "abcdefghij");
    WriteRkCell(*sink, 4, 4, 12);
  }
  EXPECT_EQ(trickle.bytes, whole.bytes);
}

}  // namespace
}  // namespace rotab
