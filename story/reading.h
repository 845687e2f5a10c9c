// Notes, signs and terminals the hero reads, and the captions of special spots.
#pragma once

// The caption of the hero's spot (a passage's name), on row 53.
void ShowSpotCaption();

// The text of the "Readable" object on the hero's cell, full-screen: data/read/N.txt where
// N is the cell's parameter. A text longer than the screen is shown a page at a time; a
// text that cannot be read says so on the message line. The map is drawn again afterwards.
void ReadHere();
