// The message line and the message log. The kind picks the colour; a hint goes on
// row 53 that is neither logged nor kept as the current message.
#pragma once

#include <string_view>

#include "console/cp1251.h"

inline constexpr int kMessageWidth = 78;
// Shown at the end of the message line while the game waits for a key to go on.
inline constexpr std::string_view kWaitMarker = "(далее)"_cp;
inline constexpr int kWaitMarkerColumn = 100 - static_cast<int>(kWaitMarker.size());

// What a message is, by the colour it is shown in.
enum class MessageKind {
  Plain,    // white: what happens
  Notice,   // white: questions and notices
  Warning,  // yellow
  Alarm,    // light red: refusals and worsening wounds
  Good,     // green
  Danger,   // red
  Hint,     // light grey, on the hint line
};

// How many messages of warning kind or worse were shown so far: what runs by itself stops
// when the count moves.
extern int WarningsShown;

void AddMessage(std::string_view text, MessageKind kind, bool pauseInBanner = false, bool noWait = false);
void AppendToLog(std::string_view text);

// While one lives, what the banner shows goes into the log as well: an item used inside the
// inventory leaves its result in the history, as a deed on the map does.
class BannerLogged {
 public:
  BannerLogged();
  ~BannerLogged();
  BannerLogged(const BannerLogged&) = delete;
  BannerLogged& operator=(const BannerLogged&) = delete;

 private:
  bool before_;
};

// Back from a full-screen view that showed its messages in the banner: none of them stands
// on the message line, so the next one neither waits for a key nor keeps the line unframed.
void EndBannerMode();
void ShowMessageHistory();

// The row under the screen's frame where a dim line says which keys do what while the
// game waits for one.
inline constexpr int kKeyHintRow = 59;
void KeyHint(std::string_view text);
