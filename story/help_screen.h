// The help screen: the command keys, scrolled with "8" and "2".
#pragma once

#include <span>
#include <string_view>

// Draws inside the frame the caller has drawn; Esc or Enter leaves.
void HelpScreen();
// The help lines, in code page 1251.
std::span<const std::string_view> HelpLines();
