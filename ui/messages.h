// The message line and the message log. Kinds 0..6 pick the colour; kind 6 is a hint on
// row 53 that is neither logged nor kept as the current message.
#pragma once

#include <string_view>

inline constexpr int kMessageWidth = 78;

void AddMessage(std::string_view text, int kind, bool pauseInBanner = false, bool noWait = false);
void AppendToLog(std::string_view text);
void ShowMessageHistory();
