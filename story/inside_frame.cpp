/*
 * Blanks the area inside the screen's border, rows 2 to 57 from column 2 across.
 */
#include "story/inside_frame.h"

#include <string>

#include "console/console.h"

void ClearInsideFrame() {
  const std::string blank(kConsoleColumns - 2, ' ');
  for (int row = 2; row <= 57; ++row) {
    GotoXY(2, row);
    ConWrite(blank);
  }
}
