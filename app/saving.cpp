#include "app/saving.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/hall_of_fame.h"
#include "app/morgue.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "persist/files.h"
#include "persist/places.h"
#include "persist/save_index.h"
#include "persist/saves.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/records.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool OnOverland() { return Hero.Location == "main"; }

// A box drew over the map: the map comes back as it was.
void RedrawMap() {
  if (OnOverland()) {
    DrawOverlandMemory();
    RefreshViewNear();
  } else {
    RedrawAll();
    RefreshView(Hero.DisplayColor, ViewOptions::Still());
  }
}

void ForgetTheDead() {
  try {
    DeleteFiles(LevelsFolder(), "*.sav.dat");
    DeleteSlotSave();
    RemoveSlot();
  } catch (const SaveIndexError& error) {
    FatalError(error.what());
  }
}

constexpr int kBestShown = 10;

void WriteAt(int row, std::string_view text) {
  GotoXY(3, row);
  ConWrite(text);
}

// Below the game-over words: what killed the hero, where his tale went, his rank and the
// best ten.
void ShowTheEnd() {
  // The score first: the recording kept with the tale holds the hall of fame it read.
  const int rank = AddHeroScore();
  const std::string tale = WriteTale(GameEnd::Died);
  TextColor(kWhite);
  WriteAt(27, cp1251::FromUtf8("Причина смерти: " + CauseOfDeath()));
  WriteAt(29, tale.empty() ? std::string("Повесть о герое не записана"_cp)
                           : std::string("Повесть о герое: "_cp) + SystemFileName(tale));
  WriteAt(31, rank == 0 ? std::string("Зал славы не записан"_cp)
                        : std::string("Место в зале славы: "_cp) + std::to_string(rank));
  int row = 33;
  for (const std::string& line : SplitLines(ScoreTable(RankedScores(), kBestShown, false)))
    WriteAt(row++, cp1251::FromUtf8(line));
}

void HintTheKey(DeathExit exit) {
  const std::string_view leads = exit == DeathExit::ToMainMenu ? "в главное меню"_cp : "выход из игры"_cp;
  if (KeepSaves) KeyHint(std::string("q - загрузить последнее сохранение, другая клавиша - "_cp) + std::string(leads));
  else KeyHint(std::string("Любая клавиша - "_cp) + std::string(leads));
}

AfterDeathChoice Leaving(DeathExit exit) {
  return exit == DeathExit::ToMainMenu ? AfterDeathChoice::MainMenu : AfterDeathChoice::ProgramEnd;
}

}  // namespace

void TellWriteFailure(std::string_view boxText, std::string_view lineText) {
  ErrorBox(boxText);
  RedrawMap();
  AddMessage(lineText, MessageKind::Alarm);
}

bool SaveAndTell() {
  try {
    SaveGame();
  } catch (const SaveError& error) {
    TellWriteFailure(error.what(), error.what());
    return false;
  }
  AddMessage("Игра сохранена"_cp, MessageKind::Plain);
  return true;
}

bool LoadAndShow() {
  if (!LoadGame(false)) {
    RedrawMap();
    return false;
  }
  ShowLoadedGame();
  return true;
}

void ShowLoadedGame() {
  ClrScr();
  if (OnOverland()) {
    Hero.X = Hero.OverlandX;
    Hero.Y = Hero.OverlandY;
  }
  RedrawMap();
}

void DeleteQuitLevels() {
  for (const char* mask : {"*.saz.dat", "*.sav.dat", "prison*.*", "random.*"}) DeleteFiles(LevelsFolder(), mask);
}

void SaveOnClose() {
  // With "/keepsaves" quitting asks first, and Enter there saves; a closing window
  // cannot ask, so it takes that answer.
  try {
    SaveGame();
  } catch (const SaveError& error) {
    throw console::FatalEnd{error.what()};
  }
  DeleteQuitLevels();
}

AfterDeathChoice AfterDeath(DeathExit exit) {
  ShowTheEnd();
  HintTheKey(exit);
  try {
    if (!KeepSaves) {
      ForgetTheDead();
      ReadKey();
      return Leaving(exit);
    }
    if (ReadCommandKey() != 'q') return Leaving(exit);
  } catch (const console::WindowClosed&) {
    return AfterDeathChoice::ProgramEnd;
  }
  // A dead hero whose save cannot be opened stays dead: after the box the key's way is taken.
  return LoadAndShow() ? AfterDeathChoice::PlayOn : Leaving(exit);
}
