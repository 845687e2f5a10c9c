// The console's picture: the window's 802 x 649 pixel canvas, shown at any pixel size.
// The console draws on the canvas; the picture remembers what paints each canvas pixel
// (a fill colour, or a glyph with its colours) so that it can draw itself again, crisp,
// when the window changes size, and it keeps a list of the areas that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

inline constexpr int kPictureWidth = 802;
inline constexpr int kPictureHeight = 649;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 11;

// Alpha masks of the 256 glyphs, each one glyph cell (CellSize of the picture) in size.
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

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class Picture {
 public:
  // A picture of width x height real pixels; glyphs must give masks of CellFor(width, height).
  Picture(int width, int height, GlyphSource* glyphs);

  // The glyph cell of a picture of that size: the narrowest and lowest cell it holds.
  static PixelSize CellFor(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[y * width_ + x]; }

  // Coordinates below are the canvas's own (802 x 649); the picture maps them to its size.
  // A filled rectangle from (left, top) up to but not including (right, bottom).
  void FillRect(int left, int top, int right, int bottom, std::int32_t color);
  // One glyph with its cell box filled in the background colour first (opaque text).
  // A glyph that already stands there in the same colours costs nothing.
  void DrawGlyph(int x, int y, std::uint8_t ch, std::int32_t textColor, std::int32_t background);
  void SaveRegion(int left, int top, int right, int bottom);
  void RestoreRegion(int left, int top, int right, int bottom);

  // Shows the same canvas at another size, drawn again with glyphs made for its cells.
  void Resize(int width, int height, GlyphSource* glyphs);

  // The areas that changed since the last call, for backends that show only changes.
  std::vector<PixelRect> TakeDirty();
  bool HasChanges() const { return !dirty_.empty(); }
  void MarkAllDirty();

 private:
  // What paints one canvas pixel: a glyph (code in the top byte of front, the pixel's
  // offset from the glyph's origin in the top byte of back) or, with code 0, a fill.
  struct Paint {
    std::uint32_t front = 0, back = 0;
    bool operator==(const Paint&) const = default;
  };

  int RealX(int canvasX) const;
  int RealY(int canvasY) const;
  PixelRect ToReal(int left, int top, int right, int bottom) const;
  void MapCanvas();
  void Render(const PixelRect& r);
  void BlendGlyph(int x, int y, std::uint8_t ch, std::uint32_t front);
  void Touch(const PixelRect& r);

  int width_, height_;
  PixelSize cell_;
  GlyphSource* glyphs_;
  std::vector<std::uint32_t> pixels_;
  std::vector<Paint> paint_;         // the canvas, row by row
  std::vector<Paint> backupPaint_;   // the hidden picture, made by the first save
  std::vector<int> canvasOfX_, canvasOfY_;  // the canvas pixel under each real column, row
  std::vector<PixelRect> dirty_;
};

}  // namespace console
