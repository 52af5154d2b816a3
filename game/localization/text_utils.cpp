#include "game/localization/text_utils.h"

#include <array>

#include "engine/core/utf8.h"

namespace {

using engine::utf8::DecodeAt;
using engine::utf8::Decoded;

// A block of letter pairs (ASCII is handled before the blocks). Contiguous: the capitals
// first..last, their small letters at capital + offset. Alternating: capital and small letter side
// by side (capital, capital + 1), the capitals at first, first + 2, ... up to last.
struct CaseBlock {
  char32_t first;
  char32_t last;
  char32_t offset;  // contiguous blocks only
  bool alternating;
};

constexpr std::array<CaseBlock, 31> kBlocks{{
    {0x00C0, 0x00D6, 32, false},    // À-Ö
    {0x00D8, 0x00DE, 32, false},    // Ø-Þ
    {0x0100, 0x012E, 0, true},      // Ā-Į
    {0x0132, 0x0136, 0, true},      // Ĳ-Ķ
    {0x0139, 0x0147, 0, true},      // Ĺ-Ň
    {0x014A, 0x0176, 0, true},      // Ŋ-Ŷ
    {0x0179, 0x017D, 0, true},      // Ź-Ž
    {0x01A0, 0x01A4, 0, true},      // Ơ-Ƥ
    {0x01AF, 0x01AF, 0, true},      // Ư
    {0x01B3, 0x01B5, 0, true},      // Ƴ-Ƶ
    {0x01CD, 0x01DB, 0, true},      // Ǎ-Ǜ
    {0x01DE, 0x01EE, 0, true},      // Ǟ-Ǯ
    {0x01F4, 0x01F4, 0, true},      // Ǵ
    {0x01F8, 0x021E, 0, true},      // Ǹ-Ȟ, with Romanian Ș and Ț
    {0x0222, 0x0232, 0, true},      // Ȣ-Ȳ
    {0x0391, 0x03A1, 32, false},    // Α-Ρ
    {0x03A3, 0x03AB, 32, false},    // Σ-Ϋ
    {0x03D8, 0x03EE, 0, true},      // Ϙ-Ϯ
    {0x0400, 0x040F, 80, false},    // Ѐ-Џ
    {0x0410, 0x042F, 32, false},    // А-Я
    {0x0460, 0x0480, 0, true},      // Ѡ-Ҁ
    {0x048A, 0x04BE, 0, true},      // Ҋ-Ҿ
    {0x04C1, 0x04CD, 0, true},      // Ӂ-Ӎ
    {0x04D0, 0x052E, 0, true},      // Ӑ-Ԯ
    {0x0531, 0x0556, 48, false},    // Ա-Ֆ
    {0x1E00, 0x1E94, 0, true},      // Ḁ-Ẕ
    {0x1EA0, 0x1EFE, 0, true},      // Ạ-Ỿ (Vietnamese)
    {0xFF21, 0xFF3A, 32, false},    // Ａ-Ｚ
    {0x0386, 0x0386, 0x26, false},  // Ά-ά
    {0x0388, 0x038A, 0x25, false},  // Έ-Ί
    {0x038E, 0x038F, 0x3F, false},  // Ύ-Ώ
}};

// Letters outside the blocks, one table per direction: some mappings go one way only (the final
// sigma, the dotless i, the long s, the title-case digraphs Dž, Lj, Nj, Dz).
struct CaseMapping {
  char32_t from;
  char32_t to;
};

constexpr std::array<CaseMapping, 13> kExtraLower{{
    {0x0178, 0x00FF},  // Ÿ
    {0x038C, 0x03CC},  // Ό
    {0x04C0, 0x04CF},  // Ӏ
    {0x0130, 0x0069},  // İ
    {0x1E9E, 0x00DF},  // ẞ
    {0x01C4, 0x01C6},  // DŽ
    {0x01C5, 0x01C6},  // Dž
    {0x01C7, 0x01C9},  // LJ
    {0x01C8, 0x01C9},  // Lj
    {0x01CA, 0x01CC},  // NJ
    {0x01CB, 0x01CC},  // Nj
    {0x01F1, 0x01F3},  // DZ
    {0x01F2, 0x01F3},  // Dz
}};

constexpr std::array<CaseMapping, 15> kExtraUpper{{
    {0x00FF, 0x0178},  // ÿ
    {0x03CC, 0x038C},  // ό
    {0x04CF, 0x04C0},  // ӏ
    {0x00B5, 0x039C},  // micro sign
    {0x03C2, 0x03A3},  // ς
    {0x0131, 0x0049},  // ı
    {0x017F, 0x0053},  // ſ
    {0x01C5, 0x01C4},  // Dž
    {0x01C6, 0x01C4},  // dž
    {0x01C8, 0x01C7},  // Lj
    {0x01C9, 0x01C7},  // lj
    {0x01CB, 0x01CA},  // Nj
    {0x01CC, 0x01CA},  // nj
    {0x01F2, 0x01F1},  // Dz
    {0x01F3, 0x01F1},  // dz
}};

template <std::size_t N>
char32_t Lookup(const std::array<CaseMapping, N>& table, char32_t c) {
  for (const CaseMapping& m : table) {
    if (m.from == c) return m.to;
  }
  return c;
}

char32_t LowerOf(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  for (const CaseBlock& block : kBlocks) {
    if (c < block.first || c > block.last) continue;
    if (!block.alternating) return c + block.offset;
    if ((c - block.first) % 2 == 0) return c + 1;
  }
  return Lookup(kExtraLower, c);
}

char32_t UpperOf(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  for (const CaseBlock& block : kBlocks) {
    const char32_t offset = block.alternating ? 1 : block.offset;
    if (c < block.first + offset || c > block.last + offset) continue;
    if (!block.alternating) return c - offset;
    if ((c - block.first - 1) % 2 == 0) return c - 1;
  }
  return Lookup(kExtraUpper, c);
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    if (d.length == 0) {
      out.push_back(text[pos]);
      ++pos;
      continue;
    }
    engine::utf8::Append(out, map(d.codePoint));
    pos += d.length;
  }
  return out;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string Utf8ToUpper(std::string_view text) {
  return MapCase(text, UpperOf);
}

std::string Utf8ToLower(std::string_view text) {
  return MapCase(text, LowerOf);
}

std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = DecodeAt(text, begin);
    if (d.length == 0 || !IsWhiteSpace(d.codePoint)) break;
    begin += d.length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last sequence: at most three continuation bytes.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    const Decoded d = DecodeAt(text, start);
    if (d.length != end - start || !IsWhiteSpace(d.codePoint)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t found; (found = text.find(from, pos)) != std::string_view::npos;) {
    out.append(text, pos, found - pos);
    out.append(to);
    pos = found + from.size();
  }
  out.append(text.substr(pos));
  return out;
}
