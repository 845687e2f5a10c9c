#include "console/backends/ttf_glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "console/backends/glyph_fit.h"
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

// Below this many rows grey edges blur more than they smooth: the letters are drawn in whole
// pixels, placed by the font's own hints (crisp stems, marks of whole pixels).
constexpr int kSolidBelowRows = 16;

// The alpha of a rendered glyph: a solid glyph comes as palette indices, 0 where no ink.
std::vector<std::uint8_t> AlphaOf(SDL_Surface* rendered) {
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rendered->w) * rendered->h);
  SDL_Surface* argb = nullptr;
  if (rendered->format->BytesPerPixel != 1) {
    argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
  }
  SDL_Surface* source = argb ? argb : rendered;
  SDL_LockSurface(source);
  for (int y = 0; y < source->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch;
    for (int x = 0; x < source->w; ++x)
      alpha[y * source->w + x] = argb ? static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24)
                                      : (row[x] != 0 ? 255 : 0);
  }
  SDL_UnlockSurface(source);
  if (argb) SDL_FreeSurface(argb);
  return alpha;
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

TtfGlyphs::TtfGlyphs(const std::string& fontFile, PixelSize cell) : cell_(cell), solid_(cell.height < kSolidBelowRows) {
  EnsureTtf();
  ChooseSize(fontFile);
  RefuseWithoutLetters(fontFile);
}

// A font that lacks the game's letters would draw blank cells where the texts should be:
// every letter and digit of both alphabets must be there.
void TtfGlyphs::RefuseWithoutLetters(const std::string& fontFile) {
  for (int ch = '0'; ch <= 0xFF; ++ch) {
    const char32_t cp = cp1251::ToUnicode(static_cast<std::uint8_t>(ch));
    const bool letter = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                        ch >= 0xC0 || ch == 0xA8 || ch == 0xB8;  // А..я, Ё, ё
    if (!letter || TTF_GlyphIsProvided32(font_, cp)) continue;
    std::string name;
    cp1251::AppendUtf8(name, cp);
    TTF_CloseFont(font_);
    font_ = nullptr;
    throw std::runtime_error("the font " + fontFile + " has no letter \"" + name +
                             "\"; give --font a monospace font with Cyrillic letters");
  }
}

// The largest size whose plain letters fit the cell, from the top of the capitals (and of
// the ascenders, where grey edges leave room for them) to the deepest descender and within
// the advance, with rows to spare above the capitals: the marks over Й and Ё are squeezed
// into them when each glyph is fitted, so that they stay apart from the letter. In a small
// cell drawn in whole pixels the ascenders may reach into the rows of the marks, which
// gives the capitals one row more.
void TtfGlyphs::ChooseSize(const std::string& fontFile) {
  const int markRows = std::max(1, cell_.height / 8);
  const std::u32string_view probes = solid_ ? U"ЩДЦЖWMурgpqy" : U"ЩДЦЖWMbdflуфрgjpqy";
  // One font, sized down step by step: opening the file again for every size would cost
  // more than all the rest of a new cell size together. No letter is wider than two
  // thirds of its size, nor taller than it, so the search starts under both bounds.
  const int largest = std::max(4, std::min(cell_.height * 2, cell_.width * 2));
  font_ = TTF_OpenFont(fontFile.c_str(), largest);
  if (!font_) throw std::runtime_error("cannot open font " + fontFile + ": " + TTF_GetError());
  TTF_SetFontHinting(font_, solid_ ? TTF_HINTING_MONO : TTF_HINTING_LIGHT);
  for (int size = largest;; --size) {
    if (size != largest && TTF_SetFontSize(font_, size) != 0) {
      TTF_CloseFont(font_);
      font_ = nullptr;
      throw std::runtime_error("cannot size font " + fontFile + ": " + TTF_GetError());
    }
    int top = 0, bottom = 0, advance = 0;
    for (char32_t probe : probes) {
      int minY = 0, maxY = 0, glyphAdvance = 0;
      if (TTF_GlyphMetrics32(font_, probe, nullptr, nullptr, &minY, &maxY, &glyphAdvance) != 0) continue;
      top = std::max(top, maxY);
      bottom = std::min(bottom, minY);
      advance = std::max(advance, glyphAdvance);
    }
    if ((top - bottom + markRows <= cell_.height && advance <= cell_.width) || size <= 4) {
      pointSize_ = size;
      // Spare rows go above the letters first, where the marks of the capitals need them.
      const int extent = top - bottom;
      letters_.top = cell_.height - extent - (cell_.height - extent - markRows) / 2;
      letters_.bottom = letters_.top + extent;
      baseline_ = letters_.top + top;
      return;
    }
  }
}

TtfGlyphs::~TtfGlyphs() {
  if (font_) TTF_CloseFont(font_);
}

const std::uint8_t* TtfGlyphs::Mask(std::uint8_t ch) {
  if (!made_[ch]) Rasterise(ch);
  return masks_[ch].empty() ? nullptr : masks_[ch].data();
}

RenderedGlyph TtfGlyphs::Render(std::uint8_t ch) const {
  const char32_t cp = cp1251::ShownCodePoint(ch);
  if (cp == ' ' || cp == 0 || !TTF_GlyphIsProvided32(font_, cp)) return {};
  constexpr SDL_Color kInk{255, 255, 255, 255};
  SDL_Surface* rendered = solid_ ? TTF_RenderGlyph32_Solid(font_, cp, kInk) : TTF_RenderGlyph32_Blended(font_, cp, kInk);
  if (!rendered) return {};
  // A glyph that reaches above the font's ascent is rendered taller, its baseline lower.
  int maxY = 0;
  TTF_GlyphMetrics32(font_, cp, nullptr, nullptr, nullptr, &maxY, nullptr);
  const int baselineInGlyph = std::max(TTF_FontAscent(font_), maxY);
  RenderedGlyph glyph{rendered->w, rendered->h, (cell_.width - rendered->w) / 2, baseline_ - baselineInGlyph,
                      AlphaOf(rendered), solid_};
  SDL_FreeSurface(rendered);
  if (glyph.alpha.empty()) return {};
  return glyph;
}

void TtfGlyphs::Rasterise(std::uint8_t ch) {
  made_[ch] = true;
  const RenderedGlyph glyph = Render(ch);
  if (!glyph.alpha.empty()) masks_[ch] = FitGlyph(glyph, cell_, letters_);
}

}  // namespace console
