#include "window/name_fit.h"

#include <vector>

namespace rotab {
namespace {

// Widths in twentieths of an em.
constexpr int kDoubleByte = 20;
constexpr int kSingleByte = 11;
constexpr char kEllipsis[] = "\x81\x63";  // "…"

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The name's characters, a lead byte and its trail byte together.
std::vector<std::string> CharactersOf(const std::string& cp932) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < cp932.size();) {
    const std::size_t length =
        IsLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    characters.push_back(cp932.substr(i, length));
    i += length;
  }
  return characters;
}

int UnitsOf(const std::string& character) {
  return character.size() == 2 ? kDoubleByte : kSingleByte;
}

}  // namespace

int EstimatedWidth(const std::string& cp932, int em) {
  int units = 0;
  for (const std::string& character : CharactersOf(cp932)) units += UnitsOf(character);
  return (units * em + 19) / 20;
}

std::string NameToFit(const std::string& cp932, int width, int em) {
  if (em <= 0 || EstimatedWidth(cp932, em) <= width) return cp932;
  const std::vector<std::string> characters = CharactersOf(cp932);
  // "…" takes a character's room: three characters or fewer stay whole.
  if (characters.size() <= 3) return cp932;
  const int room = width * 20 / em;
  int used = kDoubleByte + UnitsOf(characters.back());
  std::string head;
  // At least one character of the head: a name is read from its start. At
  // most all but two: "…" stands for one character at least.
  for (std::size_t i = 0; i + 2 < characters.size(); ++i) {
    if (i > 0 && used + UnitsOf(characters[i]) > room) break;
    used += UnitsOf(characters[i]);
    head += characters[i];
  }
  return head + kEllipsis + characters.back();
}

}  // namespace rotab
