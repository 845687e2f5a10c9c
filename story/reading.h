#pragma once

// The caption of the spot under the cursor (a passage's name), on row 53.
void ShowSpotCaption();
