/*
 * Maps a game colour, stored as 0x00BBGGRR, to the number a terminal of a given depth uses: packed
 * 0xRRGGBB for direct colour, the nearest xterm cube or grey index for 256 colours, or the nearest
 * of the 16 basic colours by squared RGB distance. ChooseTerminalDepth picks the depth once from
 * the terminal description, and TerminalColor then converts every colour at that depth.
 * ClaimsTrueColor and DirectColorVariant let the caller trade a palette-only terminal name for its
 * direct-colour one.
 */
#include "console/backends/terminal_colors.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace console {

namespace {

struct Rgb {
  int r, g, b;
};

// The low byte is red, the next green, the third blue; the top byte is dropped, so -1 (0xFFFFFFFF)
// reads as white.
Rgb FromGame(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

// Squared distance is enough because only the order matters; the largest value, 3 * 255 * 255 =
// 195075, fits an int.
int Distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The xterm defaults of the 16 basic colours; terminals differ a little, not in kind.
constexpr std::array<Rgb, 16> kBasic = {{{0, 0, 0},
                                         {205, 0, 0},
                                         {0, 205, 0},
                                         {205, 205, 0},
                                         {0, 0, 238},
                                         {205, 0, 205},
                                         {0, 205, 205},
                                         {229, 229, 229},
                                         {127, 127, 127},
                                         {255, 0, 0},
                                         {0, 255, 0},
                                         {255, 255, 0},
                                         {92, 92, 255},
                                         {255, 0, 255},
                                         {0, 255, 255},
                                         {255, 255, 255}}};

// The steps of the 6 x 6 x 6 colour cube (indexes 16..231) and the 24 greys (232..255).
constexpr std::array<int, 6> kCubeSteps = {0, 95, 135, 175, 215, 255};

// Only a strictly smaller gap replaces the best, so on a tie the lower step wins: 115 is 20 from
// both 95 and 135 and gives index 1.
int NearestCubeStep(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(kCubeSteps[i] - value) < std::abs(kCubeSteps[best] - value)) best = i;
  return best;
}

int Nearest256(Rgb c) {
  const int ri = NearestCubeStep(c.r), gi = NearestCubeStep(c.g), bi = NearestCubeStep(c.b);
  const int cube = 16 + 36 * ri + 6 * gi + bi;
  const int cubeDistance = Distance(c, {kCubeSteps[ri], kCubeSteps[gi], kCubeSteps[bi]});
  const int average = (c.r + c.g + c.b) / 3;
  // Greys run 8, 18, ..., 238, and adding 5 rounds to the nearest: an average of 100 gives (100 -
  // 8 + 5) / 10 = 9, which is grey 98 at index 241.
  const int greyIndex = average <= 8 ? 0 : average >= 238 ? 23 : (average - 8 + 5) / 10;
  const int grey = 8 + 10 * greyIndex;
  // The grey wins only when strictly closer, so an exact cube hit stays in the cube: black gives
  // cube 16 at distance 0 against 192 for grey 8.
  return Distance(c, {grey, grey, grey}) < cubeDistance ? 232 + greyIndex : cube;
}

// The first of equal distances is kept; Basic8 also uses all 16, and the caller folds 8..15 into
// bold.
int NearestBasic(Rgb c) {
  int best = 0, bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i)
    if (const int d = Distance(c, kBasic[i]); d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  return best;
}

}  // namespace

TerminalDepth ChooseTerminalDepth(int colors, bool rgbFlag) {
  // A count of 2^24 colours or more counts as direct even without the RGB flag.
  if (rgbFlag || colors >= 0x1000000) return TerminalDepth::Direct;
  if (colors >= 256) return TerminalDepth::Palette256;
  if (colors >= 16) return TerminalDepth::Basic16;
  return TerminalDepth::Basic8;
}

bool ClaimsTrueColor(const char* colorTerm) {
  return colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0);
}

std::string DirectColorVariant(const std::string& term) {
  if (term.empty() || term.ends_with("-direct")) return {};
  // When there is no dash, find gives npos and substr keeps the whole name, so "xterm" also
  // becomes "xterm-direct".
  const std::size_t dash = term.find('-');
  return term.substr(0, dash) + "-direct";
}

int TerminalColor(std::int32_t gameColor, TerminalDepth depth) {
  const Rgb c = FromGame(gameColor);
  switch (depth) {
    case TerminalDepth::Direct:
      // The bytes are repacked in the order opposite to the game's.
      return (c.r << 16) | (c.g << 8) | c.b;
    case TerminalDepth::Palette256:
      return Nearest256(c);
    case TerminalDepth::Basic16:
    case TerminalDepth::Basic8:
      return NearestBasic(c);
  }
  // Reached only for a value outside the enum's named cases.
  return 0;
}

}  // namespace console
