// The console written out as text: what a test or a bug report compares.
#pragma once

#include <string>

namespace console {

// The 60 rows as 60 lines of 100 characters in UTF-8; codes 0..31 become blanks.
std::string ScreenDumpText();
// The text colour of each cell as RRGGBB, blanks between cells, one row per line.
std::string ColorDumpText();
// Writes a whole file; throws std::runtime_error naming the file when it cannot.
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace console
