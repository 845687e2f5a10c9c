#include "app/turn.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/body.h"
#include "app/comforts.h"
#include "app/morgue.h"
#include "app/mouse_play.h"
#include "app/movement.h"
#include "app/saving.h"
#include "app/transitions.h"
#include "console/command_keys.h"
#include "app/trapdoor.h"
#include "catalogue/locations.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "items/objects.h"
#include "levelgen/encounter.h"
#include "creatures/attacks.h"
#include "creatures/monster_turns.h"
#include "creatures/traps.h"
#include "creatures/senses.h"
#include "creatures/throwing.h"
#include "hero/character_sheet.h"
#include "hero/skill_screen.h"
#include "items/backpack.h"
#include "items/equipment_screen.h"
#include "items/inventory_screen.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/places.h"
#include "persist/snapshots.h"
#include "story/hacking.h"
#include "story/help_screen.h"
#include "story/reading.h"
#include "ui/messages.h"
#include "ui/targeting.h"
#include "ui/screen.h"
#include "world/backpack.h"
#include "world/calendar.h"
#include "world/map.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

constexpr int kShovel = 421;
constexpr int kDoorCracker = 420;
constexpr int kInfraredGlasses = 1515;

// What a command did to the turn: most let the world go on afterwards.
enum class Outcome { Continue, Quit, Resume };

bool OnOverland() { return Hero.Location == "main"; }

bool Paralysed() {
  if (Hero.Paralysis <= 0) return false;
  AddMessage("Вы парализованы!"_cp, MessageKind::Plain, true, false);
  return true;
}

bool ScoutRefuses(std::string_view refusal, bool pause = false) {
  if (!Hero.ScoutMode) return false;
  AddMessage(refusal, MessageKind::Plain, pause, false);
  return true;
}

void Refresh() { RefreshView(Hero.DisplayColor); }

void OverlandStep(int dx, int dy) {
  const int x = Hero.X + dx, y = Hero.Y + dy;
  if (BlocksMoveAt(x, y) || !OnMap(x, y)) return;
  DeleteFiles(LevelsFolder(), "random.*");
  Hero.X = x;
  Hero.Y = y;
  // However tough the hero, a day's march never turns the clock back.
  Hero.Hour += std::max(0, 6 - Hero.Endurance / 10 + Hero.Energy / 1000);
  Hero.Minute += Random(12);
  Hero.Second += Random(30);
  NormaliseClock();
  RefreshViewNear();
}

void Direction(int dx, int dy) {
  if (Paralysed()) return;
  if (BumpSpecial(dx, dy)) return;
  if (OnOverland()) OverlandStep(dx, dy);
  else WalkStep(dx, dy);
}

void ViewThroughCamera(std::int32_t link) {
  if (!OnMap(PackedX(link), PackedY(link))) {
    AddMessage("Камера не отвечает"_cp, MessageKind::Plain);
    return;
  }
  ShowRemoteView({PackedX(link), PackedY(link)});
  ReadKey();
  RedrawAll();
  RefreshView(kWhite);
}

void EnterPlace() {
  if (OnOverland()) EnterFromOverland();
  else EnterInner();
}

void Use() {
  const int x = Hero.X, y = Hero.Y;
  const std::string_view leaving = "Вы не можете покинуть локацию в режиме разведки"_cp;
  if (TileIs(x, y, Terrain::Entrace)) {
    if (!ScoutRefuses(leaving)) EnterPlace();
  } else if (LevelMap.At(x, y).Item != 0) {
    if (!ScoutRefuses("Вы не можете собирать вещи в режиме разведки"_cp)) PickUp();
  } else if (ObjectIs(x, y, Terrain::Richag) || ObjectIs(x, y, Terrain::Richag_2)) {
    PullLever();
  } else if (TileIs(x, y, Terrain::Teleportator)) {
    const std::int32_t link = LevelMap.At(x, y).Link2;
    if (!OnMap(PackedX(link), PackedY(link))) {
      AddMessage("Телепортатор не работает"_cp, MessageKind::Plain);
      return;
    }
    Hero.X = PackedX(link);
    Hero.Y = PackedY(link);
    RedrawAll();
    RefreshView(kWhite);
  } else if (TileIs(x, y, Terrain::CameraTerminal)) {
    ViewThroughCamera(LevelMap.At(x, y).Link2);
  } else if (ObjectIs(x, y, Terrain::Terminal)) {
    Talk(0, 0);
  } else if (ObjectIs(x, y, Terrain::Readable)) {
    ReadHere();
  } else if (TileIs(x, y, Terrain::PrisonDown)) {
    if (!ScoutRefuses(leaving)) GoDown();
  } else if (TileIs(x, y, Terrain::PrisonUp)) {
    if (!ScoutRefuses(leaving)) GoUp();
  }
}

void DigKey() {
  if (Paralysed() || ScoutRefuses("Вы не можете копать в режиме разведки"_cp)) return;
  if (!Carries(kShovel)) {
    AddMessage("У меня нет лопаты!"_cp, MessageKind::Plain);
    return;
  }
  DigCommand();
}

// "R": reading takes ten seconds of the hero's time.
void ReadCommand() {
  if (!ObjectIs(Hero.X, Hero.Y, Terrain::Readable)) return;
  ReadHere();
  Hero.Second += 10;
  NormaliseClock();
  BodyTurn();
}

void WaitTurn() {
  if (Hero.Paralysis == 0) AddMessage("Вы пропустили ход"_cp, MessageKind::Plain);
  Refresh();
  Hero.Second += 1;
  NormaliseClock();
  BodyTurn();
}

void Glasses() {
  if (Paralysed() || ScoutRefuses("Вы не можете использовать очки в режиме разведки"_cp)) return;
  if (Carries(kInfraredGlasses)) Hero.InfraredGlasses = !Hero.InfraredGlasses;
  else AddMessage("У меня нет очков"_cp, MessageKind::Plain);
  RefreshView(Hero.DisplayColor, ViewOptions::Still());
}

void Exit() {
  if (Paralysed() || ScoutRefuses("Вы не можете покинуть локацию в режиме разведки"_cp)) return;
  if (!TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) return;
  if (MonstersInView() > 0)
    AddMessage("Вы не можете уйти с локации, пока рядом находятся монстры"_cp, MessageKind::Plain, true);
  else
    LeaveLocation();
}

void Down() {
  if (Paralysed() || ScoutRefuses("Вы не можете покинуть локацию в режиме разведки"_cp)) return;
  if (TileIs(Hero.X, Hero.Y, Terrain::Entrace)) EnterPlace();
  else if (TileIs(Hero.X, Hero.Y, Terrain::PrisonDown)) GoDown();
  else if (OnOverland()) EnterEncounter(Hero.X, Hero.Y, true);
}

void Up() {
  if (Paralysed() || ScoutRefuses("Вы не можете покинуть локацию в режиме разведки"_cp)) return;
  if (TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) LeaveLocation();
  else if (TileIs(Hero.X, Hero.Y, Terrain::PrisonUp)) GoUp();
  else if (TileIs(Hero.X, Hero.Y, Terrain::Entrace) && !OnOverland() && LeadsUpAt(Hero.Location.View(), Hero.X, Hero.Y))
    EnterInner();
}

void Disarm() {
  if (Paralysed()) return;
  const TrapOutcome outcome = DisarmCommand();
  if (outcome == TrapOutcome::Fell) return FinishTrap(outcome);
  Refresh();
}

void Fire() {
  if (!Paralysed() && !OnOverland()) FireCommand();
}

// After a full-screen command the map comes back: the valley from memory near the hero,
// elsewhere the whole level and a view.
void RedrawAfterScreen(ViewOptions view = {}) {
  ClrScr();
  if (OnOverland()) {
    DrawOverlandMemory();
    RefreshViewNear();
  } else {
    RedrawAll();
    RefreshView(Hero.DisplayColor, view);
  }
}

void Hack() {
  if (Paralysed() || ScoutRefuses("Вы не можете использовать взломщик в режиме разведки"_cp)) return;
  if (!Carries(kDoorCracker)) return AddMessage("У вас нет электронного взломщика"_cp, MessageKind::Plain);
  if (HackCommand()) RedrawAfterScreen();
}

void Inventory() {
  if (Paralysed() || ScoutRefuses("Инвентарь недоступен в режиме разведки"_cp, true)) return;
  Hero.BannerMode = 1;
  const InventoryRequest request = InventoryScreen();
  EndBannerMode();
  RedrawAfterScreen();
  // A throw flies over the map, so it waits until the map is back in view.
  if (request.action == InventoryAction::Throw) ThrowFromBackpack(request.slot);
}

void Equipment() {
  EquipmentScreen();
  RedrawAfterScreen();
}

// Reading the sheet takes no time: outside the valley no monster moves meanwhile.
void Sheet() {
  CharacterSheet(CarriedWeight());
  RedrawAfterScreen(ViewOptions::Still());
}

void Skills() {
  SkillScreen();
  RedrawAfterScreen();
}

void Help() {
  DrawScreenFrame(kBrown, 0);
  HelpScreen();
  RedrawAll();
  RefreshView(kWhite);
}

// Where an installed game put a snapshot, on one message line: the folder's tail when the
// whole does not fit.
std::string SnapshotSavedIn() {
  const std::string& folder = CurrentGameFolders().Snapshots;
  std::string shown = ShownFileName(folder.substr(0, folder.size() - 1));
  const std::string text("Скриншот сохранен в "_cp);
  const std::size_t room = kMessageWidth - text.size();
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - room + 3);
  return text + shown;
}

// "#": the hero's tale so far, as the end of the game would write it; it takes no time.
void TellTale() {
  const std::string path = WriteTale(GameEnd::StillPlaying);
  if (!path.empty()) AddMessage(std::string("Повесть о герое записана: "_cp) + SystemFileName(path), MessageKind::Notice);
}

// A snapshot that cannot be written is told, and the game goes on. Beside the game the
// player finds it where he started the game; in his home he is told where it went.
void Snapshot(std::string (*save)()) {
  try {
    save();
    const bool portable = CurrentGameFolders().Portable;
    AddMessage(portable ? std::string("Скриншот сохранен"_cp) : SnapshotSavedIn(), MessageKind::Notice);
  } catch (const FileError& error) {
    AddMessage(std::string("Не могу сохранить скриншот: "_cp) + error.Told(), MessageKind::Alarm);
  }
}

void History() {
  ShowMessageHistory();
  RedrawAll();
  RefreshView(Hero.DisplayColor, ViewOptions::Still());
}

void KillDrone() {
  if (!Hero.ScoutMode) {
    AddMessage("Вы не в режиме разведки"_cp, MessageKind::Plain, true, false);
    return;
  }
  Hero.Health = -1;
  RefreshView(kWhite);
}

void TellTime() {
  if (!OnOverland()) AddMessage(DateText() + " " + TimeText(), MessageKind::Plain);
}

// Reads keys until one of the given ones; Enter counts as the first.
char AskUntil(std::string_view keys) {
  for (;;) {
    const char key = static_cast<char>(ReadCommandKey());
    if (key == static_cast<char>(kKeyEnter)) return keys[0];
    if (key == static_cast<char>(kKeyEsc)) return static_cast<char>(kKeyEsc);
    if (keys.find(key) != std::string_view::npos) return key;
  }
}

// Only "/keepsaves" lets the player quit without saving. A save that fails keeps him in
// the game, so that nothing is lost by quitting.
bool SavedForQuitting() {
  if (KeepSaves) {
    ConNewLine();
    ConWrite("Сохранить изменения? (y/n)"_cp);
    if (AskUntil("yn") != 'y') return true;
  }
  return SaveAndTell();
}

Outcome Quit() {
  ClrScr();
  TextColor(kWhite);
  ConWrite("Выйти? (y/n)"_cp);
  if (AskUntil("yn") == 'y' && SavedForQuitting()) {
    DeleteQuitLevels();
    return Outcome::Quit;
  }
  RedrawAll();
  if (OnOverland()) RefreshViewNear();
  else Refresh();
  DrawStatusBar();
  ScentCheck();
  return Outcome::Resume;
}

// "q": the last save comes back; without "/keepsaves" the game is saved first, and a save
// that fails keeps the game as it is.
void LoadLastSave() {
  if (!KeepSaves && !SaveAndTell()) return;
  LoadAndShow();
}

Outcome Perform(char key) {
  if (const std::optional<MapPos> step = KeyDirection(key)) {
    Direction(step->x, step->y);
    return Outcome::Continue;
  }
  switch (key) {
    case 'e': if (!Paralysed()) Use(); break;
    case 'f': Fire(); break;
    case 'r': if (!Paralysed()) ReloadCommand(); break;
    case 'u': if (!Paralysed()) UnloadCommand(); break;
    case 'L': AimCursor(true); break;
    case 'k': DigKey(); break;
    case 'y':
      if (!Paralysed() && !ScoutRefuses("Вы не можете спать в режиме разведки"_cp)) Sleep();
      break;
    case 'g': WaitTurn(); break;
    case 'R': ReadCommand(); break;
    case 'T': TellTime(); break;
    case 'j': if (!Paralysed()) CloseDoorCommand(); break;
    case 'x': Exit(); break;
    case 'I': Glasses(); break;
    case 'i': Inventory(); break;
    case 'C': Equipment(); break;
    case 'c': Sheet(); break;
    case 'l': Skills(); break;
    case '?': Help(); break;
    case 'S': Snapshot(SaveHtmlSnapshot); break;
    case '#': TellTale(); return Outcome::Resume;
    case static_cast<char>(kKeyBackspace): Snapshot(SaveTextSnapshot); break;
    case 'H': Hack(); break;
    case 'N': Disarm(); break;
    case 'h':
      if (Hero.Deafness > 0) AddMessage("Вы оглохли!"_cp, MessageKind::Plain, true, false);
      else if (!OnOverland()) ListenCommand();
      break;
    case 'n': if (!OnOverland()) SniffCommand(); break;
    case '>': Down(); break;
    case '<': Up(); break;
    case '`': History(); break;
    case 'O': KillDrone(); break;
    case 's': SaveAndTell(); break;
    case 'q': LoadLastSave(); break;
    case static_cast<char>(kKeyEsc): return Quit();
    default: break;
  }
  return Outcome::Continue;
}

// An ambush throws the hero onto a new map between two keys: he is told so at once, and
// the rows under the map show where he now stands.
void Ambush() {
  EnterEncounter(Hero.X, Hero.Y, false);
  DrawStatusBar();
  ShowSpotCaption();
  AddMessage("Засада! На вас напали из укрытия"_cp, MessageKind::Warning, false, true);
}

// What happens after every command: the world goes on by one turn.
void AfterCommand() {
  FadeScent();
  PassiveHearing();
  AutomaticDoors();
  NormaliseClock();
  DrawStatusBar();
  ScentCheck();
  BodyTurn();
  TownPortalTurn();
  if (!OnOverland()) ItemLookText();
  ShowSpotCaption();
  LeaveHeroTraces();
  if (OnOverland() && AmbushDraw()) Ambush();
}

// The next key to perform: the one a comfort chooses, else the player's. Mouse events and
// the comfort keys are dealt with here and perform nothing: no game time passes for them.
std::optional<char> NextKey(bool& chosen) {
  chosen = false;
  if (const std::optional<char> key = NextComfortKey()) {
    chosen = true;
    return key;
  }
  const std::uint8_t input = CommandKey(ReadInput());
  if (input == kMouseKey) return PlayMouse(LastMouse);
  const char key = static_cast<char>(input);
  if (!IsComfortKey(key)) return key;
  StartComfort(key);
  return std::nullopt;
}

}  // namespace

bool PlayerTurn() {
  bool chosen = false;
  const std::optional<char> next = NextKey(chosen);
  if (!next) return true;
  const char key = *next;
  // Only a comfort's own step is judged: the player's keys need no look round first.
  const std::optional<StepWatch> watch = chosen ? std::optional(WatchStep()) : std::nullopt;
  ClearNoise();
  const Outcome outcome = Perform(key);
  if (MonstersOwedTurn && !OnOverland() && outcome == Outcome::Continue) {
    MonstersOwedTurn = false;
    MonsterTurns();
    RedrawSeenCells();
  }
  MonstersOwedTurn = false;
  if (outcome == Outcome::Quit) return false;
  if (outcome == Outcome::Continue) {
    NoteTurn();
    NotePlace(HeroPlaceName());
    AfterCommand();
  }
  // A hero who bled out dies on this key, whether or not the command drew the view.
  SettleZeroHealth();
  if (watch) JudgeStep(*watch);
  return true;
}
