// Colours in a terminal: exact 24-bit where it can show them, else the nearest of the
// 256-colour palette, else of the 16 (or 8) basic colours. The depth is chosen once.
#pragma once

#include <cstdint>
#include <string>

namespace console {

enum class TerminalDepth { Direct, Palette256, Basic16, Basic8 };

// What the terminal's description offers: its number of colours and whether it claims
// direct colour (the terminfo flag "RGB").
TerminalDepth ChooseTerminalDepth(int colors, bool rgbFlag);

// True when COLORTERM says the terminal shows 24-bit colour whatever its description says.
bool ClaimsTrueColor(const char* colorTerm);
// The description of the same terminal with direct colour: "xterm-256color" ->
// "xterm-direct"; empty when the name gives none.
std::string DirectColorVariant(const std::string& term);

// The terminal's colour number for a game colour (0x00BBGGRR) at that depth: 0xRRGGBB
// itself for direct colour, else a palette index. Basic8 answers 0..15; 8..15 stand for
// the bright halves, which the caller shows in bold.
int TerminalColor(std::int32_t gameColor, TerminalDepth depth);

}  // namespace console
