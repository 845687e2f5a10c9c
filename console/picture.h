// The console's picture: the window's 802 x 649 pixel canvas, held in memory at a whole
// scale factor. The console draws into it; a backend shows it or writes it out.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

inline constexpr int kPictureWidth = 802;
inline constexpr int kPictureHeight = 649;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 11;

// Alpha masks of the 256 glyphs, each kCellWidth x kCellHeight pixels times the scale.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The mask of a code page 1251 character, row by row, or nullptr for a blank glyph.
  virtual const std::uint8_t* Mask(std::uint8_t ch) = 0;
};

// Pixels are 0x00RRGGBB; the game's colours (0x00BBGGRR) are converted on the way in.
std::uint32_t GameColorToPixel(std::int32_t color);

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive, in real pixels
  bool Empty() const { return right <= left || bottom <= top; }
};

class Picture {
 public:
  Picture(int scale, GlyphSource* glyphs);

  int Scale() const { return scale_; }
  int Width() const { return kPictureWidth * scale_; }
  int Height() const { return kPictureHeight * scale_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[y * Width() + x]; }

  // Coordinates below are the canvas's own (scale 1); the picture multiplies them.
  // A filled rectangle from (left, top) up to but not including (right, bottom).
  void FillRect(int left, int top, int right, int bottom, std::int32_t color);
  // One glyph with its cell box filled in the background colour first (opaque text).
  void DrawGlyph(int x, int y, std::uint8_t ch, std::int32_t textColor, std::int32_t background);
  void SaveRegion(int left, int top, int right, int bottom);
  void RestoreRegion(int left, int top, int right, int bottom);

  // What changed since the last call, for backends that show only changes.
  PixelRect TakeDirty();
  bool HasChanges() const { return !dirty_.Empty(); }
  void MarkAllDirty();

 private:
  PixelRect Clip(int left, int top, int right, int bottom) const;
  void Touch(const PixelRect& r);

  int scale_;
  GlyphSource* glyphs_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint32_t> backup_;  // the hidden picture, made by the first save
  PixelRect dirty_;
};

}  // namespace console
