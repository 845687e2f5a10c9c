// The tale of a hero, written as UTF-8 text to morgue/NAME-DATE.txt in the state folder when
// his game ends, and by "#" at any time: who he was, how and where it ended, what he could,
// wore and carried, what he last heard, whom he killed and where he went, and the screen.
// A tale never replaces another game's: a second hero of the name whose game ends in the
// same game minute (or whose name differs only by the signs a file name cannot hold)
// writes NAME-DATE-2, -3 ...; a name too long for a file name is cut.
#pragma once

#include <string>

enum class GameEnd { Died, Quit, Closed, StillPlaying };

// The tale as text (UTF-8).
std::string TaleText(GameEnd end);
// What killed the hero, as the tale tells it (UTF-8): "убит существом (Летучая мышь)".
std::string CauseOfDeath();
// Writes the tale, and for a death the game's recording beside it (NAME-DATE.mgr), since
// the dead hero's slot goes; returns the tale's path, or "" when it could not be written
// (the reason, in Russian, then goes to the message line: a tale never stops the game).
std::string WriteTale(GameEnd end);
