/*
 * Defines the words a conversation script may use. Procedures each have an argument signature, an
 * optional check that turns a bad call into an error, an optional doubt that only warns, and an
 * effect on the hero, the map or the session. Functions yield a number, and hero values are read
 * by name as variables. ScriptRun looks names up through FindScriptProcedure, FindScriptFunction
 * and ScriptVariable, and runs checks before effects, so an effect can rely on what its check
 * verified. Item adding, carried weight and the trading screens go through ScriptServices hooks,
 * which are passed over while unset.
 */
#include "story/script_words.h"

#include <algorithm>
#include <limits>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "catalogue/terrain.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "hero/experience.h"
#include "story/script_hooks.h"
#include "world/hero_limits.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/records.h"

// Its function pointers start as null, so AddItem, Open and the "weight" variable skip their hooks
// until the items side fills them.
ScriptHooks ScriptServices;

namespace {

// Maps a script name to a THero member pointer. Every row can be read as a variable; only rows
// marked skill can be raised by AddSkill.
struct HeroValue {
  std::string_view name;
  std::int32_t THero::*field;
  bool skill;  // AddSkill may raise it
};

// Name                  Field                     Skill
constexpr HeroValue kHeroValues[] = {
    {"money",            &THero::Money,            false},
    {"health",           &THero::Health,           false},
    {"max_health",       &THero::MaxHealth,        false},
    {"level",            &THero::Level,            false},
    {"strength",         &THero::Strength,         true},
    {"expa",             &THero::Expa,             false},
    {"intellect",        &THero::Intellect,        true},
    {"luck",             &THero::Luck,             true},
    {"year",             &THero::Year,             false},
    {"month",            &THero::Month,            false},
    {"day",              &THero::Day,              false},
    {"hour",             &THero::Hour,             false},
    {"minute",           &THero::Minute,           false},
    {"second",           &THero::Second,           false},
    {"age",              &THero::Age,              false},
    {"bolezn",           &THero::Disease,          false},
    {"tired",            &THero::Energy,           false},
    {"bloodchosen",      &THero::Bleeding,         false},
    {"invisible",        &THero::Invisibility,     false},
    {"hunger",           &THero::Satiety,          false},
    {"weapon_primitive", &THero::WeaponPrimitive,  true},
    {"weapon_fire",      &THero::WeaponFire,       true},
    {"weapon_electric",  &THero::WeaponElectric,   true},
    {"weapon_psi",       &THero::WeaponPsi,        true},
    {"trading",          &THero::Trading,          true},
    {"protect_base",     &THero::ProtectBase,      true},
    {"protect_fire",     &THero::ProtectFire,      true},
    {"protect_electric", &THero::ProtectElectric,  true},
    {"protect_psi",      &THero::ProtectPsi,       true},
    {"accuracy",         &THero::Accuracy,         true},
    {"dexterity",        &THero::Dexterity,        true},
    {"endurance",        &THero::Endurance,        true},
    {"surgery",          &THero::Surgery,          true},
    {"stealth",          &THero::Stealth,          true},
    {"focus",            &THero::Focus,            true},
    {"bYear",            &THero::BirthYear,        false},
    {"bMonth",           &THero::BirthMonth,       false},
    {"bDay",             &THero::BirthDay,         false},
};

// A linear search that returns the first exact, case-sensitive match: "bYear" is found, "byear" is
// not.
const HeroValue* FindHeroValue(std::string_view name) {
  const auto row = std::find_if(std::begin(kHeroValues), std::end(kHeroValues),
                                [name](const HeroValue& value) { return value.name == name; });
  return row == std::end(kHeroValues) ? nullptr : row;
}

// Script variables count from 1, so perem(1) reads Hero.Perem[0]; 0 and kScriptVariables + 1 are
// refused.
bool ScriptVariableNumber(int n) { return n >= 1 && n <= kScriptVariables; }

constexpr std::string_view kNoError{};

// Checks ----------------------------------------------------------------------------------

std::string_view CheckVariableNumber(const ScriptArgs& args) {
  return ScriptVariableNumber(args[0].number) ? kNoError : "неизвестная переменная"_cp;
}

// The cell-changing statements refuse a cell off the map: a designer's slip, shown where it is.
std::string_view CheckCell(const ScriptArgs& args) {
  // SetItem's effect indexes LevelMap with no bounds test of its own; it relies on this check
  // having passed first.
  return OnMap(args[0].number, args[1].number) ? kNoError : "координаты вне карты"_cp;
}

// A terrain name no row has leaves the cell as it was.
std::string_view CheckTerrainName(const ScriptArgs& args) {
  // Row 0 is FindKletByName's not-found answer. This check is used as a doubt, matching
  // SetNamedTerrain, which skips that case.
  return FindKletByName(args[2].word) == 0 ? "неизвестный тип местности"_cp : kNoError;
}

std::string_view CheckMonsterCell(const ScriptArgs& args) {
  // An empty Name from GetMonsterByName means no such creature. The cell is checked only after the
  // name.
  if (GetMonsterByName(args[2].word).Name.empty()) return "неизвестное существо"_cp;
  return CheckCell(args);
}

// A skill AddSkill may raise, or null for any other name, which it passes over.
const HeroValue* RaisedSkill(const ScriptArg& name) {
  // Used as AddSkill's doubt, so an unknown or read-only name draws a warning rather than stopping
  // the script.
  const HeroValue* value = FindHeroValue(name.word);
  return value && value->skill ? value : nullptr;
}

std::string_view CheckSkill(const ScriptArgs& args) {
  return RaisedSkill(args[0]) ? kNoError : "неизвестная характеристика"_cp;
}

// Effects ---------------------------------------------------------------------------------

std::string_view AddMoney(const ScriptArgs& args, ScriptSession&) {
  GainMoney(args[0].number);
  return kNoError;
}

std::string_view AddExpa(const ScriptArgs& args, ScriptSession&) {
  AddExperience(args[0].number);
  return kNoError;
}

std::string_view AddItem(const ScriptArgs& args, ScriptSession&) {
  if (ScriptServices.addItem && args[1].number > 0)
    ScriptServices.addItem(args[0].number, std::min(args[1].number, kPieceBound));
  return kNoError;
}

// A ranged weapon counts as one piece whatever it holds; other slots give up their pieces
// until enough are gone.
std::string_view DeleteItem(const ScriptArgs& args, ScriptSession&) {
  int left = args[1].number;
  const bool ranged = FindItem(args[0].number).Ranged != 0;
  for (TBackpackSlot& slot : Hero.Backpack) {
    if (left <= 0) break;
    if (slot.Item != args[0].number) continue;
    // Slots of 3 and 4 with 5 to delete: the first slot empties (left 2), the second drops to 2,
    // and the loop stops. For a ranged weapon, each matching slot counts as one and is emptied.
    if (ranged || slot.Count < left) {
      left -= ranged ? 1 : slot.Count;
      slot = {};
    } else {
      slot.Count -= left;
      // When the slot held exactly as many as were left, it ends at zero and is cleared.
      if (slot.Count == 0) slot = {};
      break;
    }
  }
  return kNoError;
}

std::string_view SetMonster(const ScriptArgs& args, ScriptSession&) {
  SummonMonsterByName(args[0].number, args[1].number, args[2].word, args[3].number, args[4].number);
  return kNoError;
}

std::string_view SetItem(const ScriptArgs& args, ScriptSession&) {
  TMapCell& cell = LevelMap.At(args[0].number, args[1].number);
  cell.Item = args[2].number;
  // The count is kept within 0..kPieceBound, so a negative count becomes 0.
  cell.ItemCount = std::clamp(args[3].number, 0, kPieceBound);
  return kNoError;
}

// The named terrain written by setLayer; a name no row has changes nothing.
std::string_view SetNamedTerrain(const ScriptArgs& args, void (*setLayer)(int, int, Terrain)) {
  const int row = FindKletByName(args[2].word);
  // The row number found is used directly as the Terrain value.
  if (row != 0) setLayer(args[0].number, args[1].number, static_cast<Terrain>(row));
  return kNoError;
}

std::string_view SetType(const ScriptArgs& args, ScriptSession&) { return SetNamedTerrain(args, SetTile); }
std::string_view SetObjectNamed(const ScriptArgs& args, ScriptSession&) { return SetNamedTerrain(args, SetObject); }

std::string_view OfferAnswer(const ScriptArgs& args, ScriptSession& session) {
  // Enforced at play time as well as by CountAnswer, since conditional answers can only be counted
  // as they are offered.
  if (session.answers.size() >= kMaxAnswers) return "больше двадцати ответов"_cp;
  session.answers.push_back({args[0].word, args[1].word});
  return kNoError;
}

std::string_view Print(const ScriptArgs& args, ScriptSession&) {
  WriteScriptText(args[0].word);
  return kNoError;
}

std::string_view PrintLine(const ScriptArgs& args, ScriptSession&) {
  WriteScriptText(args[0].word);
  ConNewLine();
  return kNoError;
}

std::string_view AddSkill(const ScriptArgs& args, ScriptSession&) {
  if (const HeroValue* value = RaisedSkill(args[0])) {
    // The member pointer yields a reference into Hero, so SkillAfter's result is written back in
    // place.
    std::int32_t& skill = Hero.*(value->field);
    skill = SkillAfter(skill, args[1].number);
  }
  return kNoError;
}

std::string_view SetPerem(const ScriptArgs& args, ScriptSession&) {
  // The index is the number minus 1; CheckVariableNumber has kept the number within
  // 1..kScriptVariables.
  Hero.Perem[args[0].number - 1] = args[1].number;
  return kNoError;
}

std::string_view SetLevAttrz(const ScriptArgs& args, ScriptSession&) {
  // An off-map cell is passed over silently here, since this row has no check.
  if (OnMap(args[0].number, args[1].number)) LevelMap.At(args[0].number, args[1].number).Link1 = args[2].number;
  return kNoError;
}

std::string_view UnlockDoor(const ScriptArgs& args, ScriptSession&) {
  if (!OnMap(args[0].number, args[1].number)) return kNoError;
  TMapCell& door = LevelMap.At(args[0].number, args[1].number);
  // Clearing both locks lets OpenDoor open the door on the next bump, with no card and no code.
  door.Link1 = 0;
  door.DoorCode = 0;
  return kNoError;
}

template <TradeScreen screen>
std::string_view Open(const ScriptArgs&, ScriptSession&) {
  if (ScriptServices.openScreen) ScriptServices.openScreen(screen);
  // The screen is cleared whether or not the hook ran, so the conversation's text starts afresh.
  ClrScr();
  return kNoError;
}

// clang-format off
// Name             Arguments  Check                Doubt             Effect
constexpr ScriptProcedure kProcedures[] = {
    {"AddMoney",      "n",     nullptr,             nullptr,          AddMoney},
    {"AddExpa",       "n",     nullptr,             nullptr,          AddExpa},
    {"AddItem",       "nn",    nullptr,             nullptr,          AddItem},
    {"DeleteItem",    "nn",    nullptr,             nullptr,          DeleteItem},
    {"SetMonster",    "nninn", CheckMonsterCell,    nullptr,          SetMonster},
    {"SetItem",       "nnnn",  CheckCell,           nullptr,          SetItem},
    {"SetType",       "nni",   CheckCell,           CheckTerrainName, SetType},
    {"SetObject",     "nni",   CheckCell,           CheckTerrainName, SetObjectNamed},
    {"var",           "it",    nullptr,             nullptr,          OfferAnswer},
    {"print",         "t",     nullptr,             nullptr,          Print},
    {"p",             "t",     nullptr,             nullptr,          Print},
    {"println",       "t",     nullptr,             nullptr,          PrintLine},
    {"pln",           "t",     nullptr,             nullptr,          PrintLine},
    {"AddSkill",      "in",    nullptr,             CheckSkill,       AddSkill},
    {"SetPerem",      "nn",    CheckVariableNumber, nullptr,          SetPerem},
    {"SetLevAttrz",   "nnn",   nullptr,             nullptr,          SetLevAttrz},
    {"UnlockDoor",    "nn",    nullptr,             nullptr,          UnlockDoor},
    {"Sell",          "",      nullptr,             nullptr,          Open<TradeScreen::Sell>},
    {"BuyWeapons",    "",      nullptr,             nullptr,          Open<TradeScreen::BuyWeapons>},
    {"BuyArmor",      "",      nullptr,             nullptr,          Open<TradeScreen::BuyArmor>},
    {"BuyOther",      "",      nullptr,             nullptr,          Open<TradeScreen::BuyOther>},
    {"BuyHealth",     "",      nullptr,             nullptr,          Open<TradeScreen::Healer>},
    {"HealthyHealth", "",      nullptr,             nullptr,          Open<TradeScreen::Healer>},
    {"HealthHealth",  "",      nullptr,             nullptr,          Open<TradeScreen::Healer>},
    {"SetImplants",   "",      nullptr,             nullptr,          Open<TradeScreen::Surgeon>},
    {"goto",          "",      nullptr,             nullptr,          nullptr},
    {"SetSkill",      "",      nullptr,             nullptr,          nullptr},
};
// clang-format on

// Counted as the trader sees the pack: rounds by the piece, everything else by the slot.
std::int32_t ItemCount(const ScriptArgs& args) {
  const int number = args[0].number;
  // Ammunition counts by the piece in each slot; any other item counts one per slot. Item 0, an
  // empty slot, never counts.
  const bool rounds = FindItem(number).Kind == ikAmmo;
  std::int64_t count = 0;
  for (const TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item == number && number != 0) count += rounds ? slot.Count : 1;
  // A total beyond the int32 range is capped at its largest value.
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

// No bounds test of its own: FunctionCall runs perem's check before reading the value.
std::int32_t PeremValue(const ScriptArgs& args) { return Hero.Perem[args[0].number - 1]; }

std::int32_t LockKey(const ScriptArgs& args) {
  // An off-map cell reads 0, the same as a cell with no card lock.
  return OnMap(args[0].number, args[1].number) ? LevelMap.At(args[0].number, args[1].number).Link1 : 0;
}

// Name        Arity  Check                Value
constexpr ScriptFunction kFunctions[] = {
    {"item",     1,   nullptr,             ItemCount},
    {"perem",    1,   CheckVariableNumber, PeremValue},
    {"levAttrz", 2,   nullptr,             LockKey},
};

}  // namespace

const ScriptProcedure* FindScriptProcedure(std::string_view name) {
  const auto row = std::find_if(std::begin(kProcedures), std::end(kProcedures),
                                [name](const ScriptProcedure& procedure) { return procedure.name == name; });
  // The pointer refers into the constexpr table, so it stays valid for the whole run.
  return row == std::end(kProcedures) ? nullptr : row;
}

const ScriptFunction* FindScriptFunction(std::string_view name) {
  const auto row = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                [name](const ScriptFunction& function) { return function.name == name; });
  return row == std::end(kFunctions) ? nullptr : row;
}

std::optional<std::int32_t> ScriptVariable(std::string_view name) {
  // "weight" is the one variable not in kHeroValues. With no hook it reads 0, and a larger weight
  // is capped to the int32 range.
  if (name == "weight") {
    const std::int64_t weight = ScriptServices.carriedWeight ? ScriptServices.carriedWeight() : 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(weight, std::numeric_limits<std::int32_t>::max()));
  }
  const HeroValue* value = FindHeroValue(name);
  if (!value) return std::nullopt;
  // Any hero value can be read, skill or not.
  return Hero.*(value->field);
}

void WriteScriptText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Spaces are written one at a time, so runs of spaces are kept as typed.
    if (text[at] == ' ') {
      ConWrite(" ");
      ++at;
      continue;
    }
    // find gives npos for the last word, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    // A word that would reach the last column starts a new line first: with WhereX at
    // kConsoleColumns - 5, a five-letter word wraps and a four-letter one does not. A word longer
    // than a line is still written after the break.
    if (WhereX() + static_cast<int>(word.size()) >= kConsoleColumns) ConNewLine();
    ConWrite(word);
    at = end;
  }
}
