/*
 * Renders the shadow buffers as UTF-8 lines, one per console row, and writes such text to a file.
 */
#include "console/dump.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "console/console.h"
#include "console/cp1251.h"

namespace console {

std::string ScreenDumpText() {
  std::string out;
  // The buffers are column-major, so the row drives the outer loop and each cell is read as
  // [column][row - 1].
  for (int row = 1; row <= kConsoleRows; ++row) {
    for (int column = 0; column < kConsoleColumns; ++column) {
      const auto ch = static_cast<std::uint8_t>(ScreenChars[column][row - 1]);
      const char32_t cp = cp1251::ShownCodePoint(ch);
      cp1251::AppendUtf8(out, cp == 0 ? U'?' : cp);
    }
    out += '\n';
  }
  return out;
}

std::string ColorDumpText() {
  std::string out;
  char hex[8];
  for (int row = 1; row <= kConsoleRows; ++row) {
    for (int column = 0; column < kConsoleColumns; ++column) {
      // Turns 0x00BBGGRR into RRGGBB, so kBrown 0x005CB9 prints as B95C00; six digits and the
      // terminator fit in hex.
      std::snprintf(hex, sizeof hex, "%06X", GameColorToPixel(ScreenColors[column][row - 1]) & 0xFFFFFFu);
      if (column > 0) out += ' ';
      out += hex;
    }
    out += '\n';
  }
  return out;
}

void WriteTextFile(const std::string& path, const std::string& text) {
  // Binary mode keeps '\n' as written. Checking the state after flush makes a failed open or write
  // throw.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.flush();
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace console
