// The tale of a hero, written as UTF-8 text to morgue/NAME-DATE.txt in the state folder when
// his game ends, and by "#" at any time: who he was, how and where it ended, what he could,
// wore and carried, what he last heard, whom he killed and where he went, and the screen.
#pragma once

#include <string>

enum class GameEnd { Died, Quit, Closed, StillPlaying };

// The tale as text (UTF-8).
std::string TaleText(GameEnd end);
// Writes the tale, and for a death the game's recording beside it (NAME-DATE.mgr), since
// the dead hero's slot goes; returns the tale's path, or "" when it could not be written
// (the reason then goes to the message line: a tale never stops the game).
std::string WriteTale(GameEnd end);
