/*
 * LayOut takes the smaller of the two width and height ratios as the scale, so the scaled area
 * fits both ways, then centres it and places the picture and the button inside it. OpeningScale
 * picks the scale a window starts at from the one asked for and the free room.
 */
#include "console/backends/window_layout.h"

#include <algorithm>
#include <cmath>

#include "console/picture.h"

namespace console {

namespace {

// The Start button, at scale 1.
constexpr WindowRect kButton = {352, 656, 75, 25};

// Rounds to the nearest pixel: the button's 75 at scale 0.875 is 65.625, which gives 66.
int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

}  // namespace

WindowLayout LayOut(int width, int height, bool buttonRow) {
  WindowLayout layout;
  const int areaHeight = buttonRow ? kClientHeight : kPictureHeight;
  // The floor of 0.01 keeps the scale positive for a window of zero size.
  layout.scale = std::max(0.01, std::min(static_cast<double>(width) / kClientWidth,
                                         static_cast<double>(height) / areaHeight));
  const double s = layout.scale;
  // Rounding cannot make the area outgrow the window. For 1000 x 687 with the button row, the
  // scale is min(1.247, 1) = 1, the area is 802 x 687, and it is centred at x = 99, y = 0.
  layout.area = {0, 0, std::min(width, Scaled(kClientWidth, s)), std::min(height, Scaled(areaHeight, s))};
  layout.area.x = (width - layout.area.w) / 2;
  layout.area.y = (height - layout.area.h) / 2;
  layout.picture = {layout.area.x, layout.area.y, layout.area.w,
                    buttonRow ? Scaled(kPictureHeight, s) : layout.area.h};
  if (buttonRow)
    layout.button = {layout.area.x + Scaled(kButton.x, s), layout.area.y + Scaled(kButton.y, s), Scaled(kButton.w, s),
                     Scaled(kButton.h, s)};
  return layout;
}

double OpeningScale(double asked, int freeWidth, int freeHeight) {
  const double fits = std::min(static_cast<double>(freeWidth) / kClientWidth,
                               static_cast<double>(freeHeight) / kClientHeight);
  const double scale = asked > 0 ? std::min(asked, fits) : fits;
  // The result stays within 0.25..8 even when the asked scale or the free room is smaller.
  return std::clamp(scale, 0.25, kMaximumScale);
}

}  // namespace console
