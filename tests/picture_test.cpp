// The console picture at any size: where cells land, drawing again after a resize, and
// which areas a present has to show.
#include <gtest/gtest.h>

#include "console/backends/window_layout.h"
#include "console/picture.h"
#include "tests/console_fixture.h"

namespace {

// A font whose every glyph is a block one pixel in from the left and the top of its cell,
// so a test can see where each cell begins.
class InsetGlyphs : public console::GlyphSource {
 public:
  explicit InsetGlyphs(console::PixelSize cell) : mask_(static_cast<std::size_t>(cell.width) * cell.height, 0) {
    for (int y = 1; y < cell.height; ++y)
      for (int x = 1; x < cell.width; ++x) mask_[y * cell.width + x] = 255;
  }
  const std::uint8_t* Mask(std::uint8_t ch) override { return ch == ' ' ? nullptr : mask_.data(); }

 private:
  std::vector<std::uint8_t> mask_;
};

// A screen with text, a coloured background and a glyph drawn one pixel higher.
void DrawSampleScreen() {
  TextBackground(kDarkGrey);
  ClrScr();
  TextColor(kRed);
  GotoXY(3, 4);
  ConWrite("ab c");
  ConPutChar(100, 60, '#');
  TextBackground(kBlack);
  GotoXY(1, 59);
  ConWrite("row 59");
}

TEST_F(ConsoleTest, PictureAtAFractionalSizeDrawsWhatItDrawsAfterAResize) {
  // 1.5 times the canvas: cells of 12 x 16 or 17 pixels.
  const int width = 1203, height = 974;
  const console::PixelSize cell = console::Picture::CellFor(width, height);
  EXPECT_EQ(cell.width, 12);
  EXPECT_EQ(cell.height, 16);
  InsetGlyphs glyphs(cell);
  console::Picture direct(width, height, &glyphs);
  InsetGlyphs small(console::Picture::CellFor(802, 649));
  console::Picture resized(802, 649, &small);
  StartConsole("", {&direct, &resized});
  DrawSampleScreen();
  resized.Resize(width, height, &glyphs);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ASSERT_EQ(resized.PixelAt(x, y), direct.PixelAt(x, y)) << x << "," << y;
  // Cell (3, 4) starts at canvas (17, 34): real (25, 51); its glyph is inset by a pixel.
  EXPECT_EQ(direct.PixelAt(25, 51), 0x454545u);
  EXPECT_EQ(direct.PixelAt(26, 52), 0xFF0000u);
  EXPECT_EQ(direct.PixelAt(width - 1, height - 1), 0x454545u);
}

TEST_F(ConsoleTest, RegionRestoreDrawsAgainAtTheCurrentSize) {
  InsetGlyphs glyphs(console::Picture::CellFor(802, 649));
  console::Picture picture(802, 649, &glyphs);
  StartConsole("", {&picture});
  DrawSampleScreen();
  const std::vector<std::uint32_t> before(picture.Pixels(), picture.Pixels() + 802 * 649);
  SaveScreenRegion(401, 0, 802, 649, 50, 1, 100, 58);
  TextBackground(kBlue);
  GotoXY(60, 10);
  ConWrite("covering the right half");
  RestoreScreenRegion(401, 0, 802, 649, 50, 1, 100, 58);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), picture.Pixels()));
}

TEST_F(ConsoleTest, OnlyChangedCellsAreDrawnAndShown) {
  InsetGlyphs glyphs(console::Picture::CellFor(802, 649));
  console::Picture picture(802, 649, &glyphs);
  StartConsole("", {&picture});
  GotoXY(1, 51);
  ConWrite("Health: 50");
  picture.TakeDirty();
  // The status bar written again as it stands changes nothing.
  GotoXY(1, 51);
  ConWrite("Health: 50");
  GotoXY(40, 5);
  ConWrite(" ");  // a blank on the cleared screen
  EXPECT_FALSE(picture.HasChanges());
  // Two cells far apart are two small areas, not the screen between them.
  ConPutChar(2, 2, '@');
  GotoXY(9, 51);
  ConWrite("49");
  const std::vector<console::PixelRect> dirty = picture.TakeDirty();
  ASSERT_EQ(dirty.size(), 2u);
  EXPECT_EQ(dirty[0].left, 9);
  EXPECT_EQ(dirty[0].top, 11);
  EXPECT_EQ(dirty[0].right, 17);
  EXPECT_EQ(dirty[1].right - dirty[1].left, 16);
  // A colour change alone is a change.
  TextColor(kGreen);
  GotoXY(9, 51);
  ConWrite("49");
  EXPECT_TRUE(picture.HasChanges());
}

struct LayoutCase {
  const char* name;
  int width, height;
  console::WindowRect picture;
  bool buttonRow = true;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PictureFillsTheWindowCentredInItsProportions) {
  const LayoutCase& c = GetParam();
  const console::WindowLayout layout = console::LayOut(c.width, c.height, c.buttonRow);
  EXPECT_EQ(layout.picture.x, c.picture.x);
  EXPECT_EQ(layout.picture.y, c.picture.y);
  EXPECT_EQ(layout.picture.w, c.picture.w);
  EXPECT_EQ(layout.picture.h, c.picture.h);
  if (!c.buttonRow) {
    EXPECT_EQ(layout.button.w * layout.button.h, 0);
    return;
  }
  // The button row stays under the picture, the button inside it.
  EXPECT_GE(layout.button.y, layout.picture.y + layout.picture.h);
  EXPECT_LE(layout.button.y + layout.button.h, layout.area.y + layout.area.h);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutTest,
    ::testing::Values(LayoutCase{"Original", 802, 687, {0, 0, 802, 649}},
                      LayoutCase{"OneAndAHalf", 1203, 1031, {0, 0, 1203, 974}},
                      LayoutCase{"FullHdFullScreen", 1920, 1080, {329, 0, 1261, 1020}},
                      LayoutCase{"WideAndLow", 1600, 687, {399, 0, 802, 649}},
                      LayoutCase{"TallAndNarrow", 802, 1000, {0, 156, 802, 649}},
                      LayoutCase{"FullHdPlaying", 1920, 1080, {292, 0, 1335, 1080}, false},
                      LayoutCase{"OriginalPlaying", 802, 687, {0, 19, 802, 649}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(OpeningScale, FitsTheScreenAndNeverExceedsIt) {
  // 1080p less a panel and a frame of 48 rows
  EXPECT_NEAR(console::OpeningScale(0, 1920, 1002), 1.458, 0.001);
  EXPECT_LE(console::OpeningScale(0, 1366, 680) * console::kClientHeight, 680);
  EXPECT_DOUBLE_EQ(console::OpeningScale(1.25, 1920, 1002), 1.25);
  EXPECT_NEAR(console::OpeningScale(2, 1920, 1002), 1.458, 0.001);  // asked too large
}

}  // namespace
