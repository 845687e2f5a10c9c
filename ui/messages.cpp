/*
 * Draws game messages on the console rows below the map and keeps them in the hero's message log.
 * AddMessage counts warnings and records the current message. It appends to the log unless the
 * message is a hint, or a banner while banner logging is off. It then draws a bracketed, centred
 * banner on row 51, a hint on row 53 or a framed message on row 57. BannerLogged turns banner
 * logging on for its lifetime, EndBannerMode leaves banner mode, and ShowMessageHistory redraws
 * the whole log.
 */
#include "ui/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "ui/screen.h"
#include "world/records.h"

void KeyHint(std::string_view text) {
  // The hint is cut to one console row and padded with spaces, so a shorter hint wipes the rest of
  // the previous one; cursor and colour are put back afterward.
  const int savedX = WhereX(), savedY = WhereY();
  const std::int32_t colour = CurrentTextColor();
  GotoXY(1, kKeyHintRow);
  TextColor(kLightGrey);
  ConWrite(text.substr(0, kConsoleColumns));
  ConWrite(std::string(kConsoleColumns - std::min<std::size_t>(text.size(), kConsoleColumns), ' '));
  TextColor(colour);
  GotoXY(savedX, savedY);
}

void AppendToLog(std::string_view text) {
  text = text.substr(0, kMessageWidth);
  auto empty = std::find_if(std::begin(Hero.MessageLog), std::end(Hero.MessageLog),
                            [](const ShortString<78>& entry) { return entry.length == 0; });
  // When no slot is empty, the oldest entry at index 0 is dropped by shifting the rest down one,
  // and the newest goes into the last slot.
  if (empty == std::end(Hero.MessageLog)) {
    std::copy(std::begin(Hero.MessageLog) + 1, std::end(Hero.MessageLog), std::begin(Hero.MessageLog));
    empty = std::end(Hero.MessageLog) - 1;
  }
  empty->Assign(text);
  Hero.CurrentMessage.Assign(text);
}

namespace {

bool LogBannerMessages = false;

std::int32_t MessageColor(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return kYellow;
    case MessageKind::Alarm: return kLightRed;
    case MessageKind::Good: return kGreen;
    case MessageKind::Danger: return kRed;
    case MessageKind::Hint: return kLightGrey;
    case MessageKind::Plain:
    case MessageKind::Notice: break;
  }
  return kWhite;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The game is about to wait for a key before it goes on: the end of the line says so, or
// the key the player meant for a command would vanish unexplained. What the marker covered
// comes back after the key.
void WaitForKeyMarked(int row) {
  const int savedX = WhereX(), savedY = WhereY();
  const std::int32_t savedColor = CurrentTextColor();
  std::string under;
  std::vector<std::int32_t> underColors;
  for (int column = kWaitMarkerColumn; column < kWaitMarkerColumn + static_cast<int>(kWaitMarker.size()); ++column) {
    // The screen copy is indexed column first, from zero; a cell holding zero is restored as a
    // space.
    const char ch = ScreenChars[column - 1][row - 1];
    under += ch == 0 ? ' ' : ch;
    underColors.push_back(ScreenColors[column - 1][row - 1]);
  }
  GotoXY(kWaitMarkerColumn, row);
  TextColor(kYellow);
  ConWrite(kWaitMarker);
  ReadKey();
  for (std::size_t i = 0; i < under.size(); ++i)
    ConPutCharColor(kWaitMarkerColumn + static_cast<int>(i), row, under[i], underColors[i]);
  TextColor(savedColor);
  GotoXY(savedX, savedY);
}

}  // namespace

int WarningsShown = 0;

void AddMessage(std::string_view text, MessageKind kind, bool pauseInBanner, bool noWait) {
  if (kind == MessageKind::Warning || kind == MessageKind::Alarm || kind == MessageKind::Danger) ++WarningsShown;
  const bool hint = kind == MessageKind::Hint;
  const bool banner = Hero.BannerMode != 0;
  // A new message over one still shown waits for a key first, so the old one can be read; banners,
  // empty texts and noWait skip this. This is decided before the current message is replaced
  // below.
  const bool waitFirst = Hero.CurrentMessage.length != 0 && !text.empty() && !banner && !noWait;
  if (!hint) Hero.CurrentMessage.Assign(text.substr(0, kMessageWidth));
  std::string shown(text);
  std::replace(shown.begin(), shown.end(), '_', ' ');
  const int savedX = WhereX(), savedY = WhereY();
  if (!shown.empty() && !hint && (!banner || LogBannerMessages)) AppendToLog(shown);
  if (banner) {
    shown = Trimmed(shown);
    // Banner text is centred across 100 columns, less the brackets: 40 characters give (100 - 40)
    // / 2 - 2 = 28 spaces.
    const int indent = (100 - static_cast<int>(shown.size())) / 2 - 2;
    if (indent > 0) shown.insert(0, static_cast<std::size_t>(indent), ' ');
    GotoXY(1, 51);
  } else {
    GotoXY(1, hint ? 53 : 57);
  }
  TextColor(kLightGrey);
  if (banner) ConWrite("[");
  else if (!hint) ConWrite("| ");
  TextColor(MessageColor(kind));
  if (waitFirst) WaitForKeyMarked(57);
  ConWrite(shown);
  while (WhereX() < 100) ConWrite(" ");
  TextColor(kLightGrey);
  if (banner) ConWrite("]");
  else if (!hint) ConWrite("|");
  if (banner && pauseInBanner) WaitForKeyMarked(51);
  GotoXY(savedX, savedY);
}

// The previous flag is saved so that nested BannerLogged scopes restore it in turn.
BannerLogged::BannerLogged() : before_(LogBannerMessages) { LogBannerMessages = true; }
BannerLogged::~BannerLogged() { LogBannerMessages = before_; }

void EndBannerMode() {
  Hero.BannerMode = 0;
  // Clearing the current message also keeps the next AddMessage from waiting for a key.
  Hero.CurrentMessage.length = 0;
}

void ShowMessageHistory() {
  ClrScr();
  DrawScreenFrame(kLightGrey, 8);
  GotoXY(38, 1);
  TextColor(kLightGrey);
  ConWrite("[ ");
  TextColor(kWhite);
  ConWrite("Последние сообщения"_cp);
  TextColor(kLightGrey);
  ConWrite(" ]");
  for (int i = 0; i < kMessageLogLength; ++i) {
    GotoXY(3, 3 + i);
    ConWrite(Hero.MessageLog[i].View());
  }
  // The wheel turned up opened the history in play; turned down, it closes it.
  SetWheelKeys(0, ' ');
  ReadKey();
}
