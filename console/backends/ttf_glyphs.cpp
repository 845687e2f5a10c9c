#include "console/backends/ttf_glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "console/cp1251.h"

namespace console {

namespace {

const char* const kDebianFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::string FontconfigMatch(const char* family) {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

void EnsureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

}  // namespace

std::string FindConsoleFont(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (std::filesystem::exists(kDebianFont)) return kDebianFont;
  const std::string matched = FontconfigMatch("DejaVu Sans Mono:style=Book");
  return std::filesystem::exists(matched) ? matched : std::string();
}

TtfGlyphs::TtfGlyphs(const std::string& fontFile, int scale)
    : width_(kCellWidth * scale), height_(kCellHeight * scale) {
  EnsureTtf();
  // The largest size whose letters fit the cell: from the breve of Й to the deepest
  // descender within its height (a row of the breve may be cut at scale 1, where a
  // font small enough to keep it would be hard to read), the advance within its width.
  for (int size = height_ + 2; size >= 4; --size) {
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), size);
    if (!font) throw std::runtime_error("cannot open font " + fontFile + ": " + TTF_GetError());
    int top = 0, bottom = 0, advance = 0;
    for (char32_t probe : U"ЙЩДуфgj") {
      int minY = 0, maxY = 0, glyphAdvance = 0;
      if (probe == 0 || TTF_GlyphMetrics32(font, probe, nullptr, nullptr, &minY, &maxY, &glyphAdvance) != 0) continue;
      top = std::max(top, maxY);
      bottom = std::min(bottom, minY);
      advance = std::max(advance, glyphAdvance);
    }
    if ((top - bottom <= height_ + 1 && advance <= width_) || size == 4) {
      font_ = font;
      // Centre the letters' extent in the cell (an extent taller than the cell loses its
      // top row); a rendered glyph has its baseline at the font's ascent.
      const int extent = top - bottom;
      const int firstRow = extent > height_ ? height_ - extent : (height_ - extent) / 2;
      offsetY_ = firstRow + top - TTF_FontAscent(font);
      break;
    }
    TTF_CloseFont(font);
  }
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

TtfGlyphs::~TtfGlyphs() {
  if (font_) TTF_CloseFont(font_);
}

const std::uint8_t* TtfGlyphs::Mask(std::uint8_t ch) {
  if (!made_[ch]) Rasterise(ch);
  return masks_[ch].empty() ? nullptr : masks_[ch].data();
}

void TtfGlyphs::Rasterise(std::uint8_t ch) {
  made_[ch] = true;
  const char32_t cp = cp1251::ToUnicode(ch);
  if (ch <= ' ' || cp == 0 || !TTF_GlyphIsProvided32(font_, cp)) return;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width_) * height_, 0);
  const int offsetX = (width_ - argb->w) / 2;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      const int mx = x + offsetX, my = y + offsetY_;
      if (mx < 0 || mx >= width_ || my < 0 || my >= height_) continue;
      const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
      const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
      mask[my * width_ + mx] = static_cast<std::uint8_t>(pixel >> 24);
    }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  masks_[ch] = std::move(mask);
}

}  // namespace console
