// The message line and the message log. The kind picks the colour; a hint goes on
// row 53 that is neither logged nor kept as the current message.
#pragma once

#include <string_view>

inline constexpr int kMessageWidth = 78;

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

void AddMessage(std::string_view text, MessageKind kind, bool pauseInBanner = false, bool noWait = false);
void AppendToLog(std::string_view text);
void ShowMessageHistory();
