// Framed boxes over the screen: messages, errors and one-line prompts.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp1251.h"

namespace {

std::string Border(int width) { return "+" + std::string(width - 2, '=') + "+"; }
std::string Side(int width) { return "|" + std::string(width - 2, ' ') + "|"; }

// A frame of the given size at (left, top) with a one-cell blank margin around it.
void DrawFrame(int left, int top, int width, int height) {
  const std::string margin(width + 2, ' ');
  GotoXY(left - 1, top - 1);
  ConWrite(margin);
  GotoXY(left - 1, top + height);
  ConWrite(margin);
  for (int row = top; row < top + height; ++row) {
    GotoXY(left - 1, row);
    ConWrite(" ");
    ConWrite(row == top || row == top + height - 1 ? Border(width) : Side(width));
    ConWrite(" ");
  }
}

// The widest text a box holds with its frame and margin inside columns 1..100.
constexpr std::size_t kBoxTextWidth = kConsoleColumns - 8;
// The most lines a box holds above the status rows.
constexpr std::size_t kBoxLines = 50;

// The text in lines of at most kBoxTextWidth characters, broken at blanks where it can be;
// a text too long for the box ends its last line in "...".
std::vector<std::string> BoxLines(std::string_view text) {
  std::vector<std::string> lines;
  while (text.size() > kBoxTextWidth) {
    if (lines.size() + 1 == kBoxLines) {
      lines.emplace_back(std::string(text.substr(0, kBoxTextWidth - 3)) + "...");
      return lines;
    }
    std::size_t cut = text.rfind(' ', kBoxTextWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kBoxTextWidth;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

}  // namespace

void ShowBox(std::string_view text, std::int32_t color, bool waitForKey) {
  const int savedX = WhereX(), savedY = WhereY();
  const std::vector<std::string> lines = BoxLines(text);
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // One line keeps the classic box: 7 rows with the text on the middle one.
  const int width = static_cast<int>(longest) + 4;
  const int height = static_cast<int>(lines.size()) + 6;
  const int left = (kConsoleColumns - width) / 2;
  const int top = (58 - height) / 2;
  TextColor(color);
  DrawFrame(left, top, width, height);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GotoXY(left + 2, top + 3 + static_cast<int>(i));
    ConWrite(lines[i]);
  }
  RefreshScreen();
  if (waitForKey) ReadKey();
  GotoXY(savedX, savedY);
}

void ErrorBox(std::string_view text) { ShowBox(text, kLightRed, true); }

void InfoBox(std::string_view text) { ShowBox(text, kWhite, false); }

void FatalError(std::string_view text) {
  std::string message(std::string("Критическая ошибка: "_cp));
  message += text;
  try {
    ErrorBox(message);
  } catch (const console::WindowClosed&) {
    // The window went away while the error waited for its key: the game ends all the same.
  }
  throw console::FatalEnd{message};
}

std::string PromptBox(std::string_view prompt, int maxLength, std::string_view typed) {
  const int width = static_cast<int>(prompt.size()) + maxLength + 5;
  const int left = (kConsoleColumns - width) / 2;
  const int top = (58 - 5) / 2;
  TextColor(kWhite);
  DrawFrame(left, top, width, 5);
  GotoXY(left + 2, top + 2);
  ConWrite(prompt);
  ConWrite(" ");
  // The answer as bright as the prompt: a name typed in dark grey is hard to read.
  TextColor(kWhite);
  return ConReadLine(maxLength, typed);
}
