// Fitting a rendered glyph into its console cell: a glyph taller or wider than the cell
// (a capital with a breve or dots, a wide letter at a small size) is squeezed into it,
// never cut, so that every letter keeps its marks at every size.
#pragma once

#include <cstdint>
#include <vector>

#include "console/picture.h"

namespace console {

// A glyph as the font rendered it: alpha, row by row, and where its top-left pixel falls
// in the cell (which may be outside it).
struct RenderedGlyph {
  int width = 0, height = 0;
  int cellX = 0, cellY = 0;
  std::vector<std::uint8_t> alpha;
};

// The cell-sized mask of the glyph, or an empty vector when it has no ink. The ink keeps
// its place where it fits; a span that does not fit is squeezed by area averaging: from
// the top down to the baseline part (so the letter stays on its line), and sideways into
// the whole width.
std::vector<std::uint8_t> FitGlyph(const RenderedGlyph& glyph, PixelSize cell);

}  // namespace console
