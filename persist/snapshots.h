// Snapshots of the screen: what the console shows on rows 1..58, stamped with the game
// clock, as a coloured HTML page ("S") or plain text (Backspace), in the snapshots' folder
// (the game folder when portable, else "snapshots/" of the state folder).
#pragma once

#include <string>
#include <string_view>

// "Screen 1.2.2286 1_13_59.html": the game clock, so two snapshots in one game second
// share a file.
std::string SnapshotFileName(std::string_view extension);
// "Game screenshot (1 февраля 2286  01:13.59)".
std::string SnapshotTitle();
// The files' bytes: code page 1251, lines ended by CR LF.
std::string HtmlSnapshotText();
std::string TextSnapshotText();

// Write the files and return the path written; a file that cannot be written throws
// FileError naming it. Neither touches the console, the cursor or the game.
std::string SaveHtmlSnapshot();
std::string SaveTextSnapshot();
