#include "console/picture.h"

#include <algorithm>

namespace console {

std::uint32_t GameColorToPixel(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

Picture::Picture(int scale, GlyphSource* glyphs)
    : scale_(scale), glyphs_(glyphs), pixels_(static_cast<std::size_t>(Width()) * Height(), 0) {
  MarkAllDirty();
}

PixelRect Picture::Clip(int left, int top, int right, int bottom) const {
  return {std::clamp(left * scale_, 0, Width()), std::clamp(top * scale_, 0, Height()),
          std::clamp(right * scale_, 0, Width()), std::clamp(bottom * scale_, 0, Height())};
}

void Picture::Touch(const PixelRect& r) {
  if (r.Empty()) return;
  if (dirty_.Empty()) {
    dirty_ = r;
    return;
  }
  dirty_ = {std::min(dirty_.left, r.left), std::min(dirty_.top, r.top),
            std::max(dirty_.right, r.right), std::max(dirty_.bottom, r.bottom)};
}

void Picture::FillRect(int left, int top, int right, int bottom, std::int32_t color) {
  const PixelRect r = Clip(left, top, right, bottom);
  const std::uint32_t pixel = GameColorToPixel(color);
  for (int y = r.top; y < r.bottom; ++y)
    std::fill(pixels_.begin() + y * Width() + r.left, pixels_.begin() + y * Width() + r.right, pixel);
  Touch(r);
}

static std::uint32_t Blend(std::uint32_t back, std::uint32_t front, unsigned alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned b = (back >> shift) & 0xFF, f = (front >> shift) & 0xFF;
    out |= ((f * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

void Picture::DrawGlyph(int x, int y, std::uint8_t ch, std::int32_t textColor, std::int32_t background) {
  FillRect(x, y, x + kCellWidth, y + kCellHeight, background);
  const std::uint8_t* mask = glyphs_ ? glyphs_->Mask(ch) : nullptr;
  if (!mask) return;
  const std::uint32_t front = GameColorToPixel(textColor);
  const int w = kCellWidth * scale_, h = kCellHeight * scale_;
  const int px0 = x * scale_, py0 = y * scale_;
  for (int gy = 0; gy < h; ++gy) {
    const int py = py0 + gy;
    if (py < 0 || py >= Height()) continue;
    for (int gx = 0; gx < w; ++gx) {
      const int px = px0 + gx;
      const unsigned alpha = mask[gy * w + gx];
      if (alpha == 0 || px < 0 || px >= Width()) continue;
      std::uint32_t& pixel = pixels_[py * Width() + px];
      pixel = alpha == 255 ? front : Blend(pixel, front, alpha);
    }
  }
}

void Picture::SaveRegion(int left, int top, int right, int bottom) {
  if (backup_.empty()) backup_.assign(pixels_.size(), 0);
  const PixelRect r = Clip(left, top, right, bottom);
  for (int y = r.top; y < r.bottom; ++y)
    std::copy(pixels_.begin() + y * Width() + r.left, pixels_.begin() + y * Width() + r.right,
              backup_.begin() + y * Width() + r.left);
}

void Picture::RestoreRegion(int left, int top, int right, int bottom) {
  if (backup_.empty()) return;
  const PixelRect r = Clip(left, top, right, bottom);
  for (int y = r.top; y < r.bottom; ++y)
    std::copy(backup_.begin() + y * Width() + r.left, backup_.begin() + y * Width() + r.right,
              pixels_.begin() + y * Width() + r.left);
  Touch(r);
}

PixelRect Picture::TakeDirty() {
  const PixelRect r = dirty_;
  dirty_ = {};
  return r;
}

void Picture::MarkAllDirty() { dirty_ = {0, 0, Width(), Height()}; }

}  // namespace console
