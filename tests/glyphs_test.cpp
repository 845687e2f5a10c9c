// Every letter of the console font whole at every cell size: marks kept, nothing cut.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "console/backends/glyph_fit.h"
#include "console/backends/ttf_glyphs.h"
#include "console/backends/window_layout.h"
#include "console/picture.h"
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
Ink RawInk(const console::TtfGlyphs& glyphs, std::uint8_t ch) {
  const console::RenderedGlyph rendered = glyphs.Render(ch);
  if (rendered.alpha.empty()) return {};  // a glyph of no width, such as the soft hyphen
  return InkOf(rendered.alpha.data(), rendered.width, rendered.height);
}

class GlyphsTest : public ::testing::TestWithParam<console::PixelSize> {};

TEST_P(GlyphsTest, EveryLetterWholeInItsCell) {
  const console::PixelSize cell = GetParam();
  const std::string fontFile = console::FindConsoleFont("");
  ASSERT_FALSE(fontFile.empty()) << "the console font is missing";
  console::TtfGlyphs glyphs(fontFile, cell);
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), glyphs.PointSize());
  ASSERT_NE(font, nullptr);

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
    const Ink raw = RawInk(glyphs, code);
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

// How crisp the letters of a small cell are: the rows a plain capital stands on, ink pixels
// that are neither fully on nor off, and the whole pixels of the marks over Й and Ё (above
// the top of И and Е).
struct Crispness {
  int capitalRows = 0;
  int greyPixels = 0;
  int breve = 0, dots = 0;
  int dotRuns = 0;  // separate stretches of ink in the row of the dots
};

Crispness MeasureCrispness(console::TtfGlyphs& glyphs) {
  const console::PixelSize cell = glyphs.Cell();
  auto mask = [&](std::string_view letter) { return glyphs.Mask(static_cast<std::uint8_t>(letter[0])); };
  auto solidAbove = [&](const std::uint8_t* m, int rows) {
    return static_cast<int>(std::count(m, m + rows * cell.width, 255));
  };
  Crispness c;
  const Ink capital = InkOf(mask("Н"_cp), cell.width, cell.height);
  c.capitalRows = capital.bottom - capital.top;
  for (int ch = 0xC0; ch <= 0xFF; ++ch)
    if (const std::uint8_t* m = glyphs.Mask(static_cast<std::uint8_t>(ch)))
      c.greyPixels += static_cast<int>(std::count_if(m, m + cell.width * cell.height, [](std::uint8_t a) { return a != 0 && a != 255; }));
  const int capitalTop = InkOf(mask("И"_cp), cell.width, cell.height).top;
  c.breve = solidAbove(mask("Й"_cp), capitalTop);
  c.dots = solidAbove(mask("Ё"_cp), capitalTop);
  const std::uint8_t* dotRow = mask("Ё"_cp) + (capitalTop - 1) * cell.width;
  for (int x = 0; x < cell.width; ++x) c.dotRuns += dotRow[x] != 0 && (x == 0 || dotRow[x - 1] == 0);
  return c;
}

struct SmallCell {
  const char* name;
  console::PixelSize cell;
  int capitalRows, breve;
};

// The cell of a window opened on a 1366 x 768 screen (a title bar and a thin frame around
// it), and the smallest the window may be made.
console::PixelSize DefaultCellAt1366x768() {
  const double scale = console::OpeningScale(0, 1366 - 8, 768 - 44);
  const console::WindowLayout layout = console::LayOut(static_cast<int>(std::lround(console::kClientWidth * scale)),
                                                       static_cast<int>(std::lround(console::kClientHeight * scale)));
  return console::Picture::CellFor(layout.picture.w, layout.picture.h);
}

class SmallCellTest : public ::testing::TestWithParam<SmallCell> {};

// In a small cell every letter is drawn in whole pixels: no grey blurs a stem, the capitals
// get all the rows the descenders and the marks leave them, and the breve over Й and the
// two dots over Ё are whole pixels of their own.
TEST_P(SmallCellTest, LettersAreDrawnInWholePixels) {
  const SmallCell& c = GetParam();
  console::TtfGlyphs glyphs(console::FindConsoleFont(""), c.cell);
  const Crispness measured = MeasureCrispness(glyphs);
  EXPECT_GE(measured.capitalRows, c.capitalRows);
  EXPECT_EQ(measured.greyPixels, 0);
  EXPECT_GE(measured.breve, c.breve);
  EXPECT_GE(measured.dots, 2);
  EXPECT_EQ(measured.dotRuns, 2);
  // The marks leave the letter under them as it is.
  const std::uint8_t* plain = glyphs.Mask(static_cast<std::uint8_t>("И"_cp[0]));
  const std::uint8_t* marked = glyphs.Mask(static_cast<std::uint8_t>("Й"_cp[0]));
  const int top = InkOf(plain, c.cell.width, c.cell.height).top * c.cell.width;
  EXPECT_TRUE(std::equal(plain + top, plain + c.cell.width * c.cell.height, marked + top));
}

INSTANTIATE_TEST_SUITE_P(Cells, SmallCellTest,
                         ::testing::Values(SmallCell{"DefaultAt1366x768", DefaultCellAt1366x768(), 8, 3},
                                           SmallCell{"Smallest", {7, 9}, 6, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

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
  // A solid breve of two rows and the gap under it, squeezed into the one row above the
  // letter, stays whole pixels: a bar as wide as the breve.
  std::vector<std::uint8_t> breve = {255, 0, 255, 0, 255, 0, 0, 0, 0};
  breve.resize(3 * 11, 255);
  const std::vector<std::uint8_t> marked = console::FitGlyph({3, 11, 2, -2, breve, true}, {8, 11}, {1, 9});
  EXPECT_TRUE(std::all_of(&marked[2], &marked[5], [](std::uint8_t a) { return a == 255; }));
  EXPECT_EQ(marked[1 * 8 + 3], 255);  // the letter's own first row as it stood
}

}  // namespace
