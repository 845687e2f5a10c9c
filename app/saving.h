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
// Where the key on the game-over screen leads, as its hint line says: back to the main
// menu for a game started there, else (a hero named on the command line) out of the game.
enum class DeathExit { ToMainMenu, ToEndOfProgram };
enum class AfterDeathChoice { PlayOn, MainMenu, ProgramEnd };
// The game-over screen is up: it names what killed the hero, where his tale went, his rank
// and the best ten, and what the key does. Without "/keepsaves" the dead hero's save goes
// at once (before the key, so no kill on this screen can keep it); with it, "q" loads the
// last save and play goes on. Closing the window here ends the program.
AfterDeathChoice AfterDeath(DeathExit exit);
