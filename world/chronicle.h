// The hero's life beyond his record, for the tale told when a game ends: what hurt him
// last, whom he killed, where he went, how many turns he took. It changes nothing in play;
// a save carries it beside the hero record.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class Harm : std::uint8_t { None, Creature, Shot, Bleeding, Poison, Disease, Hunger, Trap, Blast, OldAge };

struct TChronicle {
  Harm LastHarm = Harm::None;
  std::string HarmedBy;              // the creature's name (code page 1251)
  std::map<std::string, int> Kills;  // by the creature's name
  std::vector<std::string> Places;   // level titles, in the order first entered
  std::uint64_t Turns = 0;
  // The stem this game's last tale was written under, and the one it asked for (name and
  // game minute): a later tale of the same game and minute is its newer telling and
  // replaces it; any other tale takes a name of its own. Not saved.
  std::string TaleAsked, TaleStem;
};
extern TChronicle HeroChronicle;

void NoteHarm(Harm harm, std::string_view by = {});
void NoteKill(std::string_view creature);
void NotePlace(std::string_view title);
void NoteTurn();
// Where the hero stands, as the tale names it: the level's title, with the depth below
// the surface in a dungeon (code page 1251).
std::string HeroPlaceName();

// As a save holds it: lines of text (code page 1251). Decoding passes over lines it cannot
// read, so a damaged chronicle loses only its tale.
std::string EncodeChronicle(const TChronicle& chronicle);
TChronicle DecodeChronicle(std::string_view text);
