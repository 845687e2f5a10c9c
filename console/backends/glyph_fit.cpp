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

// Up and down it keeps its rows where they fall inside the cell, so marks above a capital
// squeeze toward the letter while its foot stays on the baseline.
Span PlaceDown(Span ink, int offset, int cellHeight) {
  Span placed{std::max(ink.first + offset, 0), std::min(ink.last + offset, cellHeight)};
  if (placed.Length() < 1) placed = ink.first + offset < 0 ? Span{0, 1} : Span{cellHeight - 1, cellHeight};
  return placed;
}

}  // namespace

std::vector<std::uint8_t> FitGlyph(const RenderedGlyph& glyph, PixelSize cell) {
  Span inkColumns, inkRows;
  InkBounds(glyph, inkColumns, inkRows);
  if (inkColumns.Length() <= 0) return {};
  const Span columns = PlaceAcross(inkColumns, glyph.cellX, cell.width);
  const Span rows = PlaceDown(inkRows, glyph.cellY, cell.height);

  const int srcW = inkColumns.Length(), srcH = inkRows.Length();
  std::vector<float> source(static_cast<std::size_t>(srcW) * srcH);
  for (int y = 0; y < srcH; ++y)
    for (int x = 0; x < srcW; ++x)
      source[y * srcW + x] = glyph.alpha[(inkRows.first + y) * glyph.width + inkColumns.first + x];
  std::vector<float> tall(static_cast<std::size_t>(srcW) * rows.Length());
  for (int x = 0; x < srcW; ++x) ResampleLine(&source[x], srcW, srcH, &tall[x], srcW, rows.Length());
  std::vector<float> fitted(static_cast<std::size_t>(columns.Length()) * rows.Length());
  for (int y = 0; y < rows.Length(); ++y)
    ResampleLine(&tall[y * srcW], 1, srcW, &fitted[y * columns.Length()], 1, columns.Length());

  std::vector<std::uint8_t> mask(static_cast<std::size_t>(cell.width) * cell.height, 0);
  for (int y = 0; y < rows.Length(); ++y)
    for (int x = 0; x < columns.Length(); ++x)
      mask[(rows.first + y) * cell.width + columns.first + x] =
          static_cast<std::uint8_t>(std::lround(std::min(fitted[y * columns.Length() + x], 255.0f)));
  return mask;
}

}  // namespace console
