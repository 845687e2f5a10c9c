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
  bool solid = false;  // ink fully on or off: squeezed, it stays so (a mark keeps its pixels)
};

// The rows the plain letters fill, from the top of the capitals to the deepest descender.
struct LetterRows {
  int top = 0, bottom = 0;  // bottom exclusive
};

// The cell-sized mask of the glyph, or an empty vector when it has no ink. The ink keeps
// its place where it fits. Ink above the letter rows that does not fit (the breve of Й,
// the dots of Ё) is squeezed by area averaging into the rows above them, and ink below
// into the rows below, so the letter itself stays crisp and on its line; ink wider than
// the cell is squeezed into its width.
std::vector<std::uint8_t> FitGlyph(const RenderedGlyph& glyph, PixelSize cell, LetterRows letters);

}  // namespace console
