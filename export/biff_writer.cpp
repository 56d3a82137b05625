#include "export/biff_writer.h"

#include <array>
#include <string>

#include "platform/error.h"

namespace rotab {
namespace {

constexpr std::uint16_t kBofRecord = 0x0809;
constexpr std::uint16_t kEofRecord = 0x000A;
constexpr std::uint16_t kLabelRecord = 0x0204;
constexpr std::uint16_t kRkRecord = 0x027E;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;

// Little-endian field writer over a fixed record head.
template <std::size_t N>
class RecordHead {
 public:
  RecordHead(std::uint16_t record, std::uint16_t data_length) {
    Put16(0, record);
    Put16(2, data_length);
  }
  void Put16(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<unsigned char>(value & 0xFF);
    bytes_[at + 1] = static_cast<unsigned char>(value >> 8);
  }
  void Put32(std::size_t at, std::uint32_t value) {
    Put16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(at + 2, static_cast<std::uint16_t>(value >> 16));
  }
  void WriteTo(ByteSink& out) const { WriteAll(out, bytes_.data(), bytes_.size()); }

 private:
  std::array<unsigned char, N> bytes_{};
};

}  // namespace

void WriteAll(ByteSink& out, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  // A sink may take less than asked and more on the next call (a regular
  // file interrupted by a signal does); only a sink that takes nothing more
  // has failed.
  while (size > 0) {
    const std::size_t taken = out.Write(next, size);
    if (taken == 0 || taken > size) throw Error("ストリームへの書き込みエラー");
    next += taken;
    size -= taken;
  }
}

void WriteBof(ByteSink& out, std::uint16_t build) {
  RecordHead<12> head(kBofRecord, 8);
  head.Put16(4, 0x0000);  // version
  head.Put16(6, kWorksheetSubstream);
  head.Put16(8, build);
  head.Put16(10, 0);  // build year
  head.WriteTo(out);
}

void WriteEof(ByteSink& out) { RecordHead<4>(kEofRecord, 0).WriteTo(out); }

void WriteRkCell(ByteSink& out, std::uint16_t col, std::uint16_t row, std::int32_t value) {
  if (value < kMinRkValue || value > kMaxRkValue) {
    throw Error("整数値 " + std::to_string(value) + " は表計算ファイルのセルに書けません (範囲 " +
                std::to_string(kMinRkValue) + "～" + std::to_string(kMaxRkValue) + ")");
  }
  RecordHead<14> record(kRkRecord, 10);
  record.Put16(4, row);
  record.Put16(6, col);
  record.Put16(8, 0);  // format index
  // Bit 0 clear: not scaled by 1/100; bit 1 set: an integer in bits 2-31.
  record.Put32(10, (static_cast<std::uint32_t>(value) << 2) | 2u);
  record.WriteTo(out);
}

void WriteLabelCell(ByteSink& out, std::uint16_t col, std::uint16_t row, std::string_view text) {
  if (text.size() > kMaxLabelBytes) {
    throw Error("文字列が長すぎて表計算ファイルのセルに書けません (" + std::to_string(text.size()) +
                " バイト、上限 " + std::to_string(kMaxLabelBytes) + " バイト)");
  }
  const auto length = static_cast<std::uint16_t>(text.size());
  RecordHead<12> head(kLabelRecord, static_cast<std::uint16_t>(length + 8));
  head.Put16(4, row);
  head.Put16(6, col);
  head.Put16(8, 0);  // format index
  head.Put16(10, length);
  head.WriteTo(out);
  if (length > 0) WriteAll(out, text.data(), text.size());
}

}  // namespace rotab
