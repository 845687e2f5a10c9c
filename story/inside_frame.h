// The menu's screens draw inside the frame around the whole screen and leave it standing.
#pragma once

// Blanks rows 2..57, columns 2..99.
void ClearInsideFrame();
