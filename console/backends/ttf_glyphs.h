// Glyph masks rasterised once from a monospace TrueType font with SDL_ttf, for the actual
// pixel size of a console cell, so text is crisp at any window size.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/backends/glyph_fit.h"
#include "console/picture.h"

typedef struct _TTF_Font TTF_Font;

namespace console {

// The font to draw with: the given file, else DejaVu Sans Mono through fontconfig or its
// Debian path. Empty when none is found.
std::string FindConsoleFont(const std::string& requested);

class TtfGlyphs : public GlyphSource {
 public:
  // Throws std::runtime_error when the font cannot be opened or lacks the game's letters.
  TtfGlyphs(const std::string& fontFile, PixelSize cell);
  ~TtfGlyphs() override;
  TtfGlyphs(const TtfGlyphs&) = delete;
  TtfGlyphs& operator=(const TtfGlyphs&) = delete;

  const std::uint8_t* Mask(std::uint8_t ch) override;
  PixelSize Cell() const { return cell_; }
  // The font size chosen for the cell, for anyone who renders the same letters.
  int PointSize() const { return pointSize_; }
  // Small cells are drawn in whole pixels, ink fully on or off, from the font's own hints.
  bool Solid() const { return solid_; }
  // The glyph of a code page character as the font draws it, before it is fitted to the
  // cell; no ink for a blank.
  RenderedGlyph Render(std::uint8_t ch) const;

 private:
  void RefuseWithoutLetters(const std::string& fontFile);
  void ChooseSize(const std::string& fontFile);
  void Rasterise(std::uint8_t ch);

  TTF_Font* font_ = nullptr;
  PixelSize cell_;
  bool solid_ = false;
  int pointSize_ = 0;
  LetterRows letters_;
  int baseline_ = 0;  // the cell row the letters stand on
  std::array<bool, 256> made_{};
  std::array<std::vector<std::uint8_t>, 256> masks_;
};

}  // namespace console
