#include "app/saving.h"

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

}  // namespace

bool SaveAndTell() {
  try {
    SaveGame();
  } catch (const SaveError& error) {
    ErrorBox(error.what());
    RedrawMap();
    AddMessage(error.what(), MessageKind::Alarm);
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

bool AfterDeath() {
  if (!KeepSaves) {
    ForgetTheDead();
    try {
      ReadKey();
    } catch (const console::WindowClosed&) {
    }
    return false;
  }
  try {
    if (ReadCommandKey() != 'q') return false;
  } catch (const console::WindowClosed&) {
    return false;
  }
  // A dead hero whose save cannot be opened stays dead: after the box the game ends.
  return LoadAndShow();
}
