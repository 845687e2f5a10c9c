// Framed boxes over the screen: messages, errors and one-line prompts.
#include <string>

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

}  // namespace

void ShowBox(std::string_view text, std::int32_t color, bool waitForKey) {
  const int savedX = WhereX(), savedY = WhereY();
  const int width = static_cast<int>(text.size()) + 4;
  const int left = (kConsoleColumns - width) / 2;
  const int top = (58 - 7) / 2;
  TextColor(color);
  DrawFrame(left, top, width, 7);
  GotoXY(left + 2, top + 3);
  ConWrite(text);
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
  throw console::FatalEnd{};
}

std::string PromptBox(std::string_view prompt, int maxLength) {
  const int width = static_cast<int>(prompt.size()) + maxLength + 5;
  const int left = (kConsoleColumns - width) / 2;
  const int top = (58 - 5) / 2;
  TextColor(kWhite);
  DrawFrame(left, top, width, 5);
  GotoXY(left + 2, top + 2);
  ConWrite(prompt);
  ConWrite(" ");
  TextColor(kDarkGrey);
  return ConReadLine(maxLength);
}
