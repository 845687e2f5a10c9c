// Where things stand in the game's window at any size: the original 802 x 687 client area
// (the console picture with the button row under it) scaled as large as the window allows
// without changing its proportions, and centred. Once the game has started the button row
// has done its work and the picture alone fills the window.
#pragma once

namespace console {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowLayout {
  double scale = 1;
  WindowRect area, picture, button;
};

inline constexpr int kClientWidth = 802;
inline constexpr int kClientHeight = 687;
// The smallest the window may be made, as a share of the original: cells of 7 x 9 pixels,
// the least in which every letter still shows its marks.
inline constexpr double kMinimumScale = 0.875;
inline constexpr double kMaximumScale = 8;

// With no button row the button is empty and the area is the picture's.
WindowLayout LayOut(int width, int height, bool buttonRow = true);

// The scale a window opens at: the one asked for (0: the largest that fits), never larger
// than the room it is given (the screen's usable area less the frame around the window).
double OpeningScale(double asked, int freeWidth, int freeHeight);

}  // namespace console
