#include "app/start.h"

#include "app/morgue.h"
#include "app/recorder.h"
#include "app/comforts.h"
#include "app/saving.h"
#include "app/transitions.h"
#include "app/turn.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/item_effects.h"
#include "hero/experience.h"
#include "items/trade.h"
#include "world/item_names.h"
#include "persist/files.h"
#include "persist/level_files.h"
#include "persist/places.h"
#include "persist/save_index.h"
#include "persist/saves.h"
#include "story/creation_screen.h"
#include "story/intro_story.h"
#include "story/main_menu.h"
#include "story/reading.h"
#include "ui/screen.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

// What a new hero has to spread over his skills.
constexpr int kCreationPoints = 40;

void SetStartClock() {
  Hero.Year = kStartYear;
  Hero.Month = kStartMonth;
  Hero.Day = kStartDay;
  Hero.Hour = 1;
  Hero.Minute = 13;
  Hero.Second = 59;
}

// Level snapshots and expedition levels of earlier games.
void DeleteOldLevelFiles() {
  DeleteFiles(LevelsFolder(), "*.saz.dat");
  DeleteFiles(LevelsFolder(), "prison*.*");
  DeleteFiles(LevelsFolder(), "random.*");
  DeleteFiles(LevelsFolder(), "*.sav.dat");
}

void CleanUpRun() {
  DeleteFiles(LevelsFolder(), "*.saz.dat");
  if (Hero.Depth == 0) DeleteFiles(LevelsFolder(), "prison*.*.dat");
  if (Hero.Location != "random") DeleteFiles(LevelsFolder(), "random.*");
}

// After a death or a fatal error the snapshots go too; a failure to delete them must not
// hide the way the game ended.
void CleanUpQuietly() {
  try {
    CleanUpRun();
  } catch (const std::exception&) {
  }
}

void LoadChosenGame() {
  LoadGame(true);
  ShowLoadedGame();
}

// The menu, or the command line standing in for it; true when a saved game is to be loaded.
bool ChooseHero(const StartOptions& options) {
  switch (options.Path) {
    case StartOptions::Path::NewGame:
      NameNewHero(options.HeroName);
      return false;
    case StartOptions::Path::LoadGame:
      Hero.Name.Assign(options.HeroName);
      return true;
    case StartOptions::Path::Menu:
      break;
  }
  return MainMenu();
}

// Before play the game tidies its folders and looks the name up in the save index: a
// damaged index, or a folder that is a link the game will not delete through, ends the
// program there with the fatal box, as on a load.
template <typename Step>
auto OrFatal(Step step) {
  try {
    return step();
  } catch (const SaveIndexError& error) {
    FatalError(error.what());
  } catch (const LinkedFolder& error) {
    FatalError(error.what());
  }
}

void TidyFolders() {
  DeleteFiles(LevelsFolder(), "*.saz.dat");
  RecoverSaves();
}

// The menu builds the hero with the creation screen and the intro, and takes the player
// back after a death; a replay tells it by the switch the menu sets.
bool StartedFromMenu(const StartOptions& options) {
  if (options.Replaying) return options.Replaying->Switches & kCreationShown;
  return options.Path == StartOptions::Path::Menu;
}

// The session starts where it started when it was recorded: from the same draw of the
// generator, and from the same save where the recording begins with one.
void ReadyReplayedSession(const RecordedSession& session) {
  SetRandomState(session.Random);
  if (!session.Save.empty()) InstallSlotFiles(session.Save);
}

// A game that begins (or goes on from a save after a death) starts with no comfort running.
void PlayUntilQuit() {
  StopComfort();
  while (PlayerTurn()) {
  }
}

// Play, and what ends it: quitting, the window closing (saved as quitting saves), or a
// death, after which a "/keepsaves" player may go on from his last save. True when the
// hero died and the player goes back to the main menu.
bool PlayUntilTheEnd(DeathExit exit) {
  for (;;) {
    try {
      PlayUntilQuit();
      WriteTale(GameEnd::Quit);
      return false;
    } catch (const GameEnded&) {
      const AfterDeathChoice next = AfterDeath(exit);
      if (next == AfterDeathChoice::ProgramEnd) throw;
      if (next == AfterDeathChoice::MainMenu) return true;
      DrawStatusBar();
      ShowSpotCaption();
    } catch (const console::WindowClosed&) {
      SaveOnClose();
      WriteTale(GameEnd::Closed);
      return false;
    }
  }
}

// One hero, from the menu (or the command line) to the end of his game. True when he died
// and the player goes back to the main menu.
bool PlayOneHero(const StartOptions& options) {
  KeepSaves = false;
  Hero.DarkMode = 0;
  ReadCommandLine(options.Parameters);
  Hero.ScoutMode = 0;
  TextBackground(kBlack);
  OrFatal(TidyFolders);
  SetStartClock();
  Hero.DisplayColor = kWhite;
  Hero.ViewRadius = 8;
  // Leaving the menu or closing the window there ends the program before any game began.
  const bool load = OrFatal([&] { return ChooseHero(options); });
  if (options.Replaying) ReadyReplayedSession(*options.Replaying);
  const SessionTap tap(options, load);
  try {
    if (load) {
      LoadChosenGame();
    } else {
      // A hero named on the command line goes straight into the valley.
      MakeNewHero(StartedFromMenu(options) ? NewHeroScreens::Shown : NewHeroScreens::Skipped);
    }
    DrawStatusBar();
    ShowSpotCaption();
    if (PlayUntilTheEnd(StartedFromMenu(options) ? DeathExit::ToMainMenu : DeathExit::ToEndOfProgram)) {
      CleanUpQuietly();
      return true;
    }
  } catch (const console::WindowClosed&) {
    // Closed before play began (or on the game-over screen): nothing to save.
  } catch (const LevelFileError& error) {
    CleanUpQuietly();
    FatalError(error.what());
  } catch (const LinkedFolder& error) {
    FatalError(error.what());
  } catch (...) {
    CleanUpQuietly();  // death, a fatal box: the run's snapshots go however it ends
    throw;
  }
  CleanUpRun();
  return false;
}

}  // namespace

void ReadCommandLine(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (parameter == "/keepsaves") KeepSaves = true;
    if (parameter == "/dark") Hero.DarkMode = 1;
  }
}

void MakeNewHero(NewHeroScreens screens) {
  const bool shown = screens == NewHeroScreens::Shown;
  Hero.Capacity = 300;
  Hero.MaxHealth = 50;
  if (shown) CreationScreen(kCreationPoints);
  else Hero.SkillPoints = kCreationPoints;
  Hero.Health = Hero.MaxHealth / 5;
  Hero.Glyph = '@';
  Hero.Color = kGreen;
  if (shown) IntroStory();
  ClrScr();
  for (TBackpackSlot& slot : Hero.Backpack) slot = {};
  for (std::int32_t& item : Hero.Equipment) item = 0;
  Hero.Satiety = 65535;
  Hero.Energy = 65535;
  Hero.NewHeroMark = 0;
  Hero.Level = 1;
  Hero.ExpaNeeded = NextThreshold();
  Hero.Money = 200;
  Hero.Age = 24;
  Hero.BirthYear = Hero.Year - 25;
  Hero.BirthMonth = 3 + Random(10);
  Hero.BirthDay = 1 + Random(30);
  Hero.DeathAge = 65 + Random(20);
  ShuffleAppearances();
  DeleteOldLevelFiles();
  Hero.Location.Assign("main");
  EnterLocation();
  Hero.X = Hero.Y = 3;
  RefreshViewNear();
  Hero.OverlandX = Hero.OverlandY = 3;
}

void StartGame(const StartOptions& options) {
  SeedRandom(options.Seed ? *options.Seed : ClockSeed());
  BuildTrigTables();
  RegisterCreatureItemEffects();
  ConnectScriptsToItems();
  // After a death the menu comes back as at the start, and the game played from there is
  // recorded in its slot only: a --record file keeps the game it was asked for.
  StartOptions next = options;
  while (PlayOneHero(next) && next.Path == StartOptions::Path::Menu) {
    ClearGameRecords();
    FormCreate();
    next.RecordTo.clear();
  }
}
