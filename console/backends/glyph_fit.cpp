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
// source pixel that every destination pixel covers; nothing is lost or invented.
void ResampleLine(const float* src, int srcStride, int srcLength, float* dst, int dstStride, int dstLength) {
  const double step = static_cast<double>(srcLength) / dstLength;
  for (int i = 0; i < dstLength; ++i) {
    const double from = i * step, to = (i + 1) * step;
    double sum = 0;
    for (int s = static_cast<int>(from); s < srcLength && s < to; ++s)
      sum += src[s * srcStride] * (std::min<double>(s + 1, to) - std::max<double>(s, from));
    dst[i * dstStride] = static_cast<float>(sum / step);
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

// Up and down: rows inside the cell stay; the overhang above the letter rows is squeezed
// with them into the rows above the letters, the overhang below likewise.
std::vector<RowMove> PlaceDown(Span ink, int offset, int cellHeight, LetterRows letters) {
  const int top = ink.first + offset, bottom = ink.last + offset;  // in cell rows
  const int upper = top < 0 ? std::clamp(letters.top, 1, cellHeight) : top;
  const int lower = bottom > cellHeight ? std::clamp(letters.bottom, upper, cellHeight - 1) : bottom;
  std::vector<RowMove> moves;
  if (top < 0) moves.push_back({{top, upper}, {0, upper}});
  if (lower > upper) moves.push_back({{upper, lower}, {upper, lower}});
  if (bottom > cellHeight) moves.push_back({{lower, bottom}, {lower, cellHeight}});
  for (RowMove& m : moves) m.from = {m.from.first - offset, m.from.last - offset};
  return moves;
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
                   m.to.Length());

  std::vector<std::uint8_t> mask(static_cast<std::size_t>(cell.width) * cell.height, 0);
  std::vector<float> row(columns.Length());
  for (int y = 0; y < cell.height; ++y) {
    ResampleLine(&tall[y * srcW], 1, srcW, row.data(), 1, columns.Length());
    for (int x = 0; x < columns.Length(); ++x)
      mask[y * cell.width + columns.first + x] = static_cast<std::uint8_t>(std::lround(std::min(row[x], 255.0f)));
  }
  return mask;
}

}  // namespace console
