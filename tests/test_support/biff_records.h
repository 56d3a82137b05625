// Reads back a bare BIFF cell stream as written by the BIFF writer, for checking
// layouts record by record.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rotab::testing {

struct BiffRecord {
  std::uint16_t type = 0;
  std::uint16_t row = 0;
  std::uint16_t col = 0;
  std::string text;         // LABEL
  std::int32_t value = 0;   // RK integer
  std::uint16_t build = 0;  // BOF
};

inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kRk = 0x027E;

inline std::vector<BiffRecord> ParseBiff(const std::string& bytes) {
  auto u16 = [&](std::size_t at) {
    if (at + 2 > bytes.size()) throw std::runtime_error("record cut short");
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  std::vector<BiffRecord> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    BiffRecord record;
    record.type = u16(at);
    const std::size_t length = u16(at + 2);
    const std::size_t data = at + 4;
    if (data + length > bytes.size()) throw std::runtime_error("record cut short");
    switch (record.type) {
      case kBof:
        record.build = u16(data + 4);
        break;
      case kLabel:
        record.row = u16(data);
        record.col = u16(data + 2);
        if (u16(data + 6) + 8u != length) throw std::runtime_error("LABEL length mismatch");
        record.text = bytes.substr(data + 8, length - 8);
        break;
      case kRk: {
        record.row = u16(data);
        record.col = u16(data + 2);
        const std::uint32_t rk = u16(data + 6) | static_cast<std::uint32_t>(u16(data + 8)) << 16;
        if ((rk & 3u) != 2u) throw std::runtime_error("RK is not a plain integer");
        record.value = static_cast<std::int32_t>(rk) >> 2;
        break;
      }
      case kEof:
        break;
      default:
        throw std::runtime_error("unexpected record type");
    }
    records.push_back(record);
    at = data + length;
  }
  return records;
}

}  // namespace rotab::testing
