// Saving and loading as the player meets them: the messages and boxes, the map after a
// load, what quitting and closing do with the run's levels, and the game-over screen.
#pragma once

#include <string_view>

// A file the game could not write, and the game goes on: the error box, then the map as
// it was and the line in red on the message line.
void TellWriteFailure(std::string_view boxText, std::string_view lineText);
// Saves the game: "Игра сохранена", or the error box and the reason in red; either way
// the game goes on. True when the game is saved.
bool SaveAndTell();
// Loads the hero's last save during play; false after the error box, the game unchanged.
bool LoadAndShow();
// The map as a loaded game finds it: the valley from memory, elsewhere the whole level.
void ShowLoadedGame();
// Quitting: the run's levels go from data/levels; the slot keeps what was saved.
void DeleteQuitLevels();
// The window closed (or the session ended) during play: the game is saved as quitting
// saves it, without asking. A save that fails ends the run with console::FatalEnd.
void SaveOnClose();
// The game-over screen is up. Without "/keepsaves" the dead hero's save goes at once
// (before the key, so no kill on this screen can keep it); with it, "q" loads the last
// save. True when play goes on from a loaded save.
bool AfterDeath();
