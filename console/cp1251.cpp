/*
 * Converts game texts between UTF-8 and code page 1251 at run time, using the header's table and
 * decoder: FromUtf8 and Representable walk the UTF-8 one code point at a time, and ToUtf8 goes
 * byte by byte.
 */
#include "console/cp1251.h"

namespace cp1251 {

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int byte = FromUnicode(NextCodePoint(utf8, pos));
    // A code point the code page lacks becomes a single '?'. So does the U+FFFD that stands for a
    // malformed sequence.
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

bool Representable(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();)
    if (FromUnicode(NextCodePoint(utf8, pos)) < 0) return false;
  return true;
}

std::string ForTerminal(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (NextCodePoint(text, pos) == 0xFFFD) return ToUtf8(text);
  return std::string(text);
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    const char32_t cp = ToUnicode(static_cast<std::uint8_t>(c));
    // ToUnicode yields 0 for byte 0 and for the unassigned 0x98, and both come out as '?'.
    AppendUtf8(out, cp == 0 ? U'?' : cp);
  }
  return out;
}

}  // namespace cp1251
