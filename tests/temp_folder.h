// A fresh working folder with data/levels for tests that touch the game's files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    path_ = std::filesystem::temp_directory_path() / ("mg_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "data/levels");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous_);
    if (!kept_) std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& Path() const { return path_; }
  // Left on the disk at the end, for someone to look into.
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path path_, previous_;
  bool kept_ = false;
};
