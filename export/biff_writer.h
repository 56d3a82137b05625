// The BIFF writer: writes a worksheet as a bare stream of BIFF records (BOF, cells,
// EOF) to a byte sink, each record at once and in call order. There is no
// container and no workbook globals: the file is exactly the concatenation of
// the records the caller asked for. The writer keeps nothing itself; the
// export collects the records in memory and writes the file in one go.
//
// The cell writers take the column before the row; the records store the row
// before the column. All fields are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rotab {

// Where the records go: memory, or in tests a failing device.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes up to `size` bytes and returns how many it took; 0 means it can
  // take no more.
  virtual std::size_t Write(const void* data, std::size_t size) = 0;
};

// Writes all `size` bytes or raises "ストリームへの書き込みエラー". Bytes the sink
// took before it stopped stay written.
void WriteAll(ByteSink& out, const void* data, std::size_t size);

// The largest LABEL text: its length plus the 8 bytes before it must fit the
// record's 16-bit data length.
inline constexpr std::size_t kMaxLabelBytes = 65527;
// An RK integer keeps 30 bits.
inline constexpr std::int32_t kMinRkValue = -536870912;
inline constexpr std::int32_t kMaxRkValue = 536870911;

// BOF of a worksheet: version 0, substream 0x0010, the given build, year 0.
void WriteBof(ByteSink& out, std::uint16_t build);
void WriteEof(ByteSink& out);
// An integer cell. Raises before writing anything when `value` lies outside
// kMinRkValue..kMaxRkValue, which the record can't hold.
void WriteRkCell(ByteSink& out, std::uint16_t col, std::uint16_t row, std::int32_t value);
// A text cell with the text's bytes as they stand (CP932), no terminator and
// no padding. Raises before writing anything when the text is longer than
// kMaxLabelBytes.
void WriteLabelCell(ByteSink& out, std::uint16_t col, std::uint16_t row, std::string_view text);

}  // namespace rotab
