// Where every benchmark of play starts: a scratch game folder holding one shipped level,
// the working folder while it lives, the hero fed and rested on that level at noon of the
// first day, and a headless console fed with keys.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "console/backends/headless.h"
#include "console/console.h"
#include "world/records.h"
#include "world/trig.h"

class BenchFolder {
 public:
  BenchFolder(const std::string& name, const std::string& level) {
    namespace fs = std::filesystem;
    folder_ = fs::temp_directory_path() / name;
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data/levels");
    const std::string file = level + ".lev.dat";
    fs::copy_file(std::string(MG_GAME_DIR) + "/data/levels/" + file, folder_ / "data/levels" / file,
                  fs::copy_options::overwrite_existing);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    ClearGameRecords();
    BuildTrigTables();
    Hero.Location.Assign(level);
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.Satiety = Hero.Energy = 65535;
  }
  ~BenchFolder() {
    AttachConsole(nullptr, {});
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // Feeds keys for the next turns.
  void Keys(const std::string& keys) {
    backend_ = std::make_unique<console::HeadlessBackend>(keys);
    AttachConsole(backend_.get(), {});
  }

 private:
  std::filesystem::path folder_, previous_;
  std::unique_ptr<console::HeadlessBackend> backend_;
};
