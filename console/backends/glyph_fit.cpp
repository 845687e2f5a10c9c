#include "console/backends/glyph_fit.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {

struct Span {
  int first = 0, last = 0;  // last exclusive
  int Length() const { return last - first; }
};

// Resamples srcLength values (stride apart) into dstLength values by the share of each
// source pixel that every destination pixel covers; nothing is lost or invented. Solid ink
// stays solid: a destination pixel takes the strongest source pixel it covers, so a
// squeezed mark is fewer whole pixels rather than a grey smear.
void ResampleLine(const float* src, int srcStride, int srcLength, float* dst, int dstStride, int dstLength,
                  bool solid) {
  const double step = static_cast<double>(srcLength) / dstLength;
  for (int i = 0; i < dstLength; ++i) {
    const double from = i * step, to = (i + 1) * step;
    double sum = 0, strongest = 0;
    for (int s = static_cast<int>(from); s < srcLength && s < to; ++s) {
      sum += src[s * srcStride] * (std::min<double>(s + 1, to) - std::max<double>(s, from));
      strongest = std::max<double>(strongest, src[s * srcStride]);
    }
    dst[i * dstStride] = static_cast<float>(solid ? strongest : sum / step);
  }
}

// The ink's rows and columns in the rendered glyph; empty spans when there is none.
void InkBounds(const RenderedGlyph& g, Span& columns, Span& rows) {
  columns = {g.width, 0};
  rows = {g.height, 0};
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.alpha[y * g.width + x] != 0) {
        columns = {std::min(columns.first, x), std::max(columns.last, x + 1)};
        rows = {std::min(rows.first, y), std::max(rows.last, y + 1)};
      }
}

// Sideways the ink may move to stay whole; it is squeezed only when wider than the cell.
Span PlaceAcross(Span ink, int offset, int cellWidth) {
  if (ink.Length() >= cellWidth) return {0, cellWidth};
  const int first = std::clamp(ink.first + offset, 0, cellWidth - ink.Length());
  return {first, first + ink.Length()};
}

// A stretch of rows in the rendered glyph and the rows of the cell it goes to.
struct RowMove {
  Span from, to;
};

// Up and down. Ink inside the cell stays. A letter with marks above the letter rows has
// them squeezed into the rows above (its foot stays on the line), one with a tail below
// into the rows below; anything else that sticks out moves in whole, or is squeezed whole
// when taller than the cell.
std::vector<RowMove> PlaceDown(Span ink, int offset, int cellHeight, LetterRows letters) {
  const int top = ink.first + offset, bottom = ink.last + offset;  // in cell rows
  auto move = [&](Span from, Span to) { return RowMove{{from.first - offset, from.last - offset}, to}; };
  if (top >= 0 && bottom <= cellHeight) return {move({top, bottom}, {top, bottom})};
  const bool marksAbove = top < 0 && bottom <= cellHeight && letters.top >= 1 && bottom > letters.top;
  if (marksAbove) return {move({top, letters.top}, {0, letters.top}), move({letters.top, bottom}, {letters.top, bottom})};
  const bool tailBelow = bottom > cellHeight && top >= 0 && letters.bottom < cellHeight && top < letters.bottom;
  if (tailBelow)
    return {move({top, letters.bottom}, {top, letters.bottom}), move({letters.bottom, bottom}, {letters.bottom, cellHeight})};
  if (bottom - top <= cellHeight) {
    const int first = std::clamp(top, 0, cellHeight - (bottom - top));
    return {move({top, bottom}, {first, first + bottom - top})};
  }
  return {move({top, bottom}, {0, cellHeight})};
}

}  // namespace

std::vector<std::uint8_t> FitGlyph(const RenderedGlyph& glyph, PixelSize cell, LetterRows letters) {
  Span inkColumns, inkRows;
  InkBounds(glyph, inkColumns, inkRows);
  if (inkColumns.Length() <= 0) return {};
  const Span columns = PlaceAcross(inkColumns, glyph.cellX, cell.width);
  const int srcW = inkColumns.Length();

  // Rows first, stretch by stretch, into a cell-high image as wide as the ink.
  std::vector<float> source(static_cast<std::size_t>(srcW) * glyph.height);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < srcW; ++x) source[y * srcW + x] = glyph.alpha[y * glyph.width + inkColumns.first + x];
  std::vector<float> tall(static_cast<std::size_t>(srcW) * cell.height, 0.0f);
  for (const RowMove& m : PlaceDown(inkRows, glyph.cellY, cell.height, letters))
    for (int x = 0; x < srcW; ++x)
      ResampleLine(&source[m.from.first * srcW + x], srcW, m.from.Length(), &tall[m.to.first * srcW + x], srcW,
                   m.to.Length(), glyph.solid);

  std::vector<std::uint8_t> mask(static_cast<std::size_t>(cell.width) * cell.height, 0);
  std::vector<float> row(columns.Length());
  for (int y = 0; y < cell.height; ++y) {
    ResampleLine(&tall[y * srcW], 1, srcW, row.data(), 1, columns.Length(), glyph.solid);
    for (int x = 0; x < columns.Length(); ++x)
      mask[y * cell.width + columns.first + x] = static_cast<std::uint8_t>(std::lround(std::min(row[x], 255.0f)));
  }
  return mask;
}

}  // namespace console
