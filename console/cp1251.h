// The game keeps every text as single-byte code page 1251: the record formats and the
// data files demand it. Source files are UTF-8; this header converts between the two,
// at compile time for literals ("Здоровье:"_cp) and at run time for what comes from outside.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp1251 {

// Unicode code points of the bytes 0x80..0xFF; 0 marks the one unassigned byte (0x98).
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};

constexpr char32_t ToUnicode(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

// The symbols a text console shows for the control bytes 1..31: faces, suits, arrows,
// triangles, as the code page's usual glyph set draws them. The line ends 10 and 13 stay
// blank: the texts that carry them mean a new line, not a mark.
inline constexpr std::array<char16_t, 32> kControlSymbols = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x0020, 0x2642, 0x2640, 0x0020, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
};

// What a console cell shows for its byte: the control symbols above, a house for 0x7F,
// a blank for the unassigned 0x98, else the code page's own character.
constexpr char32_t ShownCodePoint(std::uint8_t byte) {
  if (byte < 0x20) return kControlSymbols[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte == 0x98) return 0x20;
  return ToUnicode(byte);
}

// The byte of a code point, or -1 when code page 1251 has none.
constexpr int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; a malformed byte yields U+FFFD.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return 0xFFFD;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (pos >= text.size()) return 0xFFFD;
    const auto next = static_cast<std::uint8_t>(text[pos]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  return cp;
}

// UTF-8 to code page 1251; characters the code page lacks become '?'.
std::string FromUtf8(std::string_view utf8);
// True when every character of the UTF-8 text exists in code page 1251.
bool Representable(std::string_view utf8);
// Code page 1251 to UTF-8.
std::string ToUtf8(std::string_view text);
// A message for a terminal, which reads UTF-8: the game's own texts are code page 1251,
// those of the system and the libraries already UTF-8 (told apart by being valid UTF-8).
std::string ForTerminal(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
};

template <std::size_t N>
struct Converted {
  std::array<char, N> bytes{};
  std::size_t length = 0;
};

template <Utf8Literal S>
consteval auto Convert() {
  Converted<sizeof(S.chars)> out;
  const std::string_view text(S.chars, sizeof(S.chars) - 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const int byte = FromUnicode(NextCodePoint(text, pos));
    if (byte < 0) throw "a character outside code page 1251 in a game text";
    out.bytes[out.length++] = static_cast<char>(byte);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = Convert<S>();

}  // namespace cp1251

// "Текст"_cp: the literal's code page 1251 bytes, converted while compiling.
template <cp1251::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return {cp1251::kConverted<S>.bytes.data(), cp1251::kConverted<S>.length};
}
