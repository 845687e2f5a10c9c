#pragma once

// The caption of the hero's spot (a passage's name), on row 53.
void ShowSpotCaption();
