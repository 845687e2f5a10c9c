// Conversations with the scripted speakers: the script of the creature's number is read
// from data/speak and played section by section, with the player's answers leading from
// one section to the next, until an answer leads to "exit".
#pragma once

#include <string>
#include <vector>

#include "story/script_reader.h"

// The conversation with the creature on cell (x, y). A mistake in its script shows its
// position and ends the game (console::FatalEnd), as a damaged data file does.
void RunDialogue(int x, int y);

// The script's lines, code page 1251, line ends removed. Throws FileError.
std::vector<std::string> LoadScript(const std::string& path);

struct ScriptCheckReport {
  std::vector<ScriptError> errors;    // what stops the game when it is read
  std::vector<ScriptError> warnings;  // what the game passes over, doing nothing
};

// Every section read through without acting, as the checker does: every mistake found,
// in line order. Answers that lead to a section the script lacks are mistakes too.
ScriptCheckReport CheckScript(const std::vector<std::string>& lines);
