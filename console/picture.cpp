/*
 * Keeps a fixed-size canvas of Paint values (glyph byte, text colour, background, and the pixel's
 * offset in its cell) and renders it into a pixel buffer of the window's real size. A drawing call
 * changes the canvas first, then re-renders only the real rectangle under the changed area and
 * records it with Touch; TakeDirty later hands out the merged areas. Resize keeps the canvas and
 * renders all of it again.
 */
#include "console/picture.h"

#include <algorithm>

namespace console {

namespace {

// Past this many separate areas a present would cost more in calls than in pixels.
constexpr std::size_t kMaxDirtyAreas = 24;
constexpr std::uint32_t kColorBits = 0xFFFFFF;

// Rounds toward minus infinity: FloorDiv(-3, 2) is -2, where -3 / 2 would give -1.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool Touching(const PixelRect& a, const PixelRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Mixes each channel with rounding, so alpha 128 of 255 over 0 gives (255 * 128 + 127) / 255 =
// 128.
std::uint32_t Blend(std::uint32_t back, std::uint32_t front, unsigned alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned b = (back >> shift) & 0xFF, f = (front >> shift) & 0xFF;
    out |= ((f * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

// The canvas rectangle clipped to the canvas.
PixelRect ClipCanvas(int left, int top, int right, int bottom) {
  // Clamping can leave right <= left, and the callers' loops then do nothing.
  return {std::clamp(left, 0, kPictureWidth), std::clamp(top, 0, kPictureHeight),
          std::clamp(right, 0, kPictureWidth), std::clamp(bottom, 0, kPictureHeight)};
}

}  // namespace

// Swaps the red and blue bytes and drops the top byte, so 0x005CB9 becomes 0xB95C00.
std::uint32_t GameColorToPixel(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

Picture::Picture(int width, int height, GlyphSource* glyphs)
    : paint_(static_cast<std::size_t>(kPictureWidth) * kPictureHeight) {
  Resize(width, height, glyphs);
}

PixelSize Picture::CellFor(int width, int height) {
  // Scales the cell by the real picture's share of the canvas, at least one pixel, so the glyph
  // masks fit the cells they are drawn in.
  return {std::max(1, kCellWidth * width / kPictureWidth), std::max(1, kCellHeight * height / kPictureHeight)};
}

int Picture::RealX(int canvasX) const { return FloorDiv(canvasX * width_, kPictureWidth); }
int Picture::RealY(int canvasY) const { return FloorDiv(canvasY * height_, kPictureHeight); }

PixelRect Picture::ToReal(int left, int top, int right, int bottom) const {
  const PixelRect c = ClipCanvas(left, top, right, bottom);
  return {RealX(c.left), RealY(c.top), RealX(c.right), RealY(c.bottom)};
}

void Picture::MapCanvas() {
  canvasOfX_.assign(width_, 0);
  canvasOfY_.assign(height_, 0);
  // The spans [RealX(c), RealX(c + 1)) divide the real width among the canvas columns, so each
  // real pixel gets exactly one canvas column. When the picture is shrunk, a column with an empty
  // span shows nowhere.
  for (int c = 0; c < kPictureWidth; ++c)
    for (int x = RealX(c); x < RealX(c + 1); ++x) canvasOfX_[x] = c;
  for (int r = 0; r < kPictureHeight; ++r)
    for (int y = RealY(r); y < RealY(r + 1); ++y) canvasOfY_[y] = r;
}

void Picture::Resize(int width, int height, GlyphSource* glyphs) {
  width_ = width;
  height_ = height;
  glyphs_ = glyphs;
  cell_ = CellFor(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
  // The new size must be mapped before Render reads these tables.
  MapCanvas();
  Render({0, 0, width_, height_});
  MarkAllDirty();
}

// Draws real pixels from what paints the canvas under them: the one way pixels are made,
// so a picture drawn again at another size shows exactly what the console drew.
void Picture::Render(const PixelRect& r) {
  std::uint8_t maskCh = 0;
  const std::uint8_t* mask = nullptr;
  for (int y = r.top; y < r.bottom; ++y) {
    const int cy = canvasOfY_[y];
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(y) * width_];
    for (int x = r.left; x < r.right; ++x) {
      const int cx = canvasOfX_[x];
      const Paint& p = paint_[cy * kPictureWidth + cx];
      const auto ch = static_cast<std::uint8_t>(p.front >> 24);
      const std::uint32_t back = p.back & kColorBits;
      // The mask is looked up again only when the glyph differs from the previous pixel's.
      if (ch != maskCh) {
        maskCh = ch;
        mask = ch != 0 && glyphs_ ? glyphs_->Mask(ch) : nullptr;
      }
      if (ch == 0 || !mask) {
        out[x] = back;
        continue;
      }
      // The back's top byte holds this canvas pixel's offset in its cell: the column in the low
      // nibble and the row in the high one. Subtracting it gives the cell's origin, and that
      // origin's real position gives the mask coordinate.
      const int mx = x - RealX(cx - static_cast<int>((p.back >> 24) & 0xF));
      const int my = y - RealY(cy - static_cast<int>(p.back >> 28));
      // Rounding can make a real cell larger than its mask; those pixels show the background.
      const unsigned alpha = mx < cell_.width && my < cell_.height ? mask[my * cell_.width + mx] : 0;
      out[x] = alpha == 0 ? back : alpha == 255 ? (p.front & kColorBits) : Blend(back, p.front & kColorBits, alpha);
    }
  }
}

void Picture::FillRect(int left, int top, int right, int bottom, std::int32_t color) {
  const PixelRect c = ClipCanvas(left, top, right, bottom);
  const Paint fill{0, GameColorToPixel(color)};
  // Grows to the bounding box of the canvas pixels that actually change, and only that box is
  // re-rendered.
  PixelRect changed;
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) {
      Paint& p = paint_[y * kPictureWidth + x];
      if (p == fill) continue;
      p = fill;
      changed = changed.Empty() ? PixelRect{x, y, x + 1, y + 1} : Union(changed, {x, y, x + 1, y + 1});
    }
  if (changed.Empty()) return;
  const PixelRect r = ToReal(changed.left, changed.top, changed.right, changed.bottom);
  Render(r);
  Touch(r);
}

void Picture::DrawGlyph(int x, int y, std::uint8_t ch, std::int32_t textColor, std::int32_t background) {
  const PixelRect c = ClipCanvas(x, y, x + kCellWidth, y + kCellHeight);
  // A blank glyph is a fill, so a blank over a cleared screen changes nothing.
  const bool blank = ch == 0 || !glyphs_ || !glyphs_->Mask(ch);
  // A blank stores the same Paint that FillRect stores (front 0, no offset), so the equality test
  // below finds no change.
  const std::uint32_t front = blank ? 0 : GameColorToPixel(textColor) | (std::uint32_t{ch} << 24);
  const std::uint32_t back = GameColorToPixel(background);
  bool changed = false;
  for (int cy = c.top; cy < c.bottom; ++cy)
    for (int cx = c.left; cx < c.right; ++cx) {
      // Packs the column offset into the low four bits and the row offset above it; Render unpacks
      // them with & 0xF and >> 28.
      const auto offset = static_cast<std::uint32_t>((cx - x) | (cy - y) << 4);
      const Paint want{front, blank ? back : back | offset << 24};
      Paint& p = paint_[cy * kPictureWidth + cx];
      changed |= p != want;
      p = want;
    }
  if (!changed) return;
  const PixelRect r = ToReal(c.left, c.top, c.right, c.bottom);
  Render(r);
  Touch(r);
}

void Picture::SaveRegion(int left, int top, int right, int bottom) {
  // The backup is allocated at the first save and holds canvas paint, not pixels, so a restore
  // renders correctly at any later size.
  if (backupPaint_.empty()) backupPaint_.assign(paint_.size(), Paint{});
  const PixelRect c = ClipCanvas(left, top, right, bottom);
  for (int y = c.top; y < c.bottom; ++y)
    std::copy(paint_.begin() + y * kPictureWidth + c.left, paint_.begin() + y * kPictureWidth + c.right,
              backupPaint_.begin() + y * kPictureWidth + c.left);
}

void Picture::RestoreRegion(int left, int top, int right, int bottom) {
  if (backupPaint_.empty()) return;
  const PixelRect c = ClipCanvas(left, top, right, bottom);
  for (int y = c.top; y < c.bottom; ++y)
    std::copy(backupPaint_.begin() + y * kPictureWidth + c.left, backupPaint_.begin() + y * kPictureWidth + c.right,
              paint_.begin() + y * kPictureWidth + c.left);
  const PixelRect r = ToReal(c.left, c.top, c.right, c.bottom);
  Render(r);
  Touch(r);
}

void Picture::Touch(const PixelRect& r) {
  if (r.Empty()) return;
  PixelRect merged = r;
  // Absorbs each area that overlaps or shares an edge with the new one: {0,0,10,10} and
  // {10,0,20,10} become {0,0,20,10}.
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    if (Touching(*it, merged)) {
      merged = Union(*it, merged);
      dirty_.erase(it);
      it = dirty_.begin();  // the grown area may now reach one passed over
    } else {
      ++it;
    }
  }
  dirty_.push_back(merged);
  // Past the limit, all the areas collapse into their bounding box.
  if (dirty_.size() <= kMaxDirtyAreas) return;
  PixelRect all = dirty_.front();
  for (const PixelRect& d : dirty_) all = Union(all, d);
  dirty_ = {all};
}

std::vector<PixelRect> Picture::TakeDirty() {
  std::vector<PixelRect> out;
  // Swapping hands over the list and leaves no area pending.
  out.swap(dirty_);
  return out;
}

void Picture::MarkAllDirty() { dirty_ = {{0, 0, width_, height_}}; }

}  // namespace console
