// Every letter of the console font whole at every cell size: marks kept, nothing cut.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "console/backends/glyph_fit.h"
#include "console/backends/ttf_glyphs.h"
#include "console/cp1251.h"

namespace {

struct Ink {
  long sum = 0;
  int top = 0, bottom = 0, left = 0, right = 0;  // bottom and right exclusive
  long Area() const { return static_cast<long>(bottom - top) * (right - left); }
};

Ink InkOf(const std::uint8_t* alpha, int width, int height, int pitch = 0) {
  Ink ink{0, height, 0, width, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t a = alpha[y * (pitch ? pitch : width) + x];
      if (a == 0) continue;
      ink.sum += a;
      ink = {ink.sum, std::min(ink.top, y), std::max(ink.bottom, y + 1), std::min(ink.left, x), std::max(ink.right, x + 1)};
    }
  return ink;
}

// The glyph as the font renders it at the size the console chose, before any fitting.
Ink RawInk(TTF_Font* font, std::uint8_t ch) {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp1251::ShownCodePoint(ch), SDL_Color{255, 255, 255, 255});
  if (!rendered) return {};  // a glyph of no width, such as the soft hyphen
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      alpha[y * argb->w + x] = static_cast<std::uint8_t>(
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x] >> 24);
  const Ink ink = InkOf(alpha.data(), argb->w, argb->h);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(rendered);
  return ink;
}

class GlyphsTest : public ::testing::TestWithParam<console::PixelSize> {};

TEST_P(GlyphsTest, EveryLetterWholeInItsCell) {
  const console::PixelSize cell = GetParam();
  const std::string fontFile = console::FindConsoleFont("");
  ASSERT_FALSE(fontFile.empty()) << "the console font is missing";
  console::TtfGlyphs glyphs(fontFile, cell);
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), glyphs.PointSize());
  ASSERT_NE(font, nullptr);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);

  auto mask = [&](std::string_view letter) {
    return InkOf(glyphs.Mask(static_cast<std::uint8_t>(letter[0])), cell.width, cell.height);
  };
  // The breve and the dots stand above the plain capital's top, with ink in them (at the
  // smallest size the font itself draws them faint).
  for (auto [marked, plain] : {std::pair{"Й"_cp, "И"_cp}, std::pair{"Ё"_cp, "Е"_cp}}) {
    const std::uint8_t* withMark = glyphs.Mask(static_cast<std::uint8_t>(marked[0]));
    const Ink plainInk = mask(plain);
    EXPECT_LT(mask(marked).top, plainInk.top) << cp1251::ToUtf8(marked);
    const Ink above = InkOf(withMark, cell.width, plainInk.top);
    EXPECT_GE(above.sum, 128) << cp1251::ToUtf8(marked) << ": its mark is lost";
  }
  // Fitting squeezes ink but never drops it: a glyph keeps at least the share of its ink
  // that its extent shrank to (marks squeezed harder than the letter under them keep
  // more), so a glyph that lost a part of itself to the cell's edge falls short. The
  // marks below code 32 (arrows, triangles) are glyphs like any other.
  for (int ch = 0x01; ch <= 0xFF; ++ch) {
    const std::uint8_t code = static_cast<std::uint8_t>(ch);
    const char32_t symbol = cp1251::ShownCodePoint(code);
    if (ch < 0x20 && symbol != ' ') {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, symbol)) << "mark " << ch;
    }
    if (symbol == ' ' || symbol == 0 || !TTF_GlyphIsProvided32(font, symbol)) continue;
    const Ink raw = RawInk(font, code);
    if (raw.sum == 0) continue;  // the no-break space and the soft hyphen
    const std::uint8_t* m = glyphs.Mask(code);
    ASSERT_NE(m, nullptr) << ch;
    const Ink fitted = InkOf(m, cell.width, cell.height);
    const double expected =
        static_cast<double>(raw.sum) * static_cast<double>(fitted.Area()) / static_cast<double>(raw.Area());
    EXPECT_GE(static_cast<double>(fitted.sum), 0.96 * expected - 128)
        << "glyph " << ch << " in a " << cell.width << "x"
        << cell.height << " cell";
  }
  TTF_CloseFont(font);
}

// The smallest cell the window allows, the original cell, the default on a 1080p screen
// and twice the original.
INSTANTIATE_TEST_SUITE_P(Cells, GlyphsTest,
                         ::testing::Values(console::PixelSize{7, 9}, console::PixelSize{8, 11},
                                           console::PixelSize{12, 16}, console::PixelSize{16, 22}),
                         [](const auto& testCase) {
                           return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

TEST(GlyphFit, SqueezesATallGlyphFromTheTopAndKeepsItsFoot) {
  // A bar 2 wide and 14 high whose top 4 rows stand above an 8 x 11 cell.
  console::RenderedGlyph bar{2, 14, 3, -4, std::vector<std::uint8_t>(28, 255)};
  const std::vector<std::uint8_t> mask = console::FitGlyph(bar, {8, 11}, {2, 10});
  const Ink ink = InkOf(mask.data(), 8, 11);
  EXPECT_EQ(ink.top, 0);
  EXPECT_EQ(ink.bottom, 10);  // its foot stays where it was
  EXPECT_EQ(mask[2 * 8 + 3], 255);  // and the rows of the letter are copied as they stand
  EXPECT_NEAR(mask[0 * 8 + 3], 255, 1);  // the 6 rows above squeezed into 2
  EXPECT_EQ(ink.left, 3);
  EXPECT_EQ(ink.right, 5);
  EXPECT_NEAR(static_cast<double>(ink.sum), 255.0 * 2 * 10, 20);
  // Ink that fits is copied as it stands.
  console::RenderedGlyph dot{1, 1, 2, 5, {200}};
  const std::vector<std::uint8_t> small = console::FitGlyph(dot, {8, 11}, {2, 10});
  EXPECT_EQ(small[5 * 8 + 2], 200);
  EXPECT_TRUE(console::FitGlyph({1, 1, 0, 0, {0}}, {8, 11}, {2, 10}).empty());
}

}  // namespace
