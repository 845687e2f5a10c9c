#include <gtest/gtest.h>

#include "persist/files.h"

#include <filesystem>
#include <fstream>

#include "persist/places.h"
#include "tests/temp_folder.h"

namespace {

TEST(Masks, MatchAsTheGameWritesThem) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  for (const Case& c : {Case{"main.saz.dat", "*.saz.dat", true}, Case{"main.saz", "*.saz.dat", false},
                        Case{"prison12.lev.dat", "prison*.*", true}, Case{"prison12.lev.dat", "prison*.*.dat", true},
                        Case{"prisonlev", "prison*.*", false}, Case{"random.lev", "random.*", true},
                        Case{"xrandom.lev", "random.*", false}, Case{"a.b", "?.?", true}, Case{"", "*", true}})
    EXPECT_EQ(MaskMatches(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

namespace fs = std::filesystem;

// Links lead anywhere: the game deletes a link itself, never what it points to, and deletes
// nothing in a folder that is a link.
TEST(DeleteFiles, NeverReachesThroughLinks) {
  const TempFolder folder("links");
  fs::create_directories("outside/inner");
  for (const char* name : {"outside/a.saz.dat", "outside/inner/b.saz.dat"}) std::ofstream(name) << "x";
  fs::create_symlink(fs::absolute("outside/a.saz.dat"), "data/levels/a.saz.dat");
  fs::create_directory_symlink(fs::absolute("outside/inner"), "data/levels/c.saz.dat");
  std::ofstream("data/levels/d.saz.dat") << "x";
  DeleteFiles(LevelsFolder(), "*.saz.dat");
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/levels/a.saz.dat")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/levels/c.saz.dat")));
  EXPECT_FALSE(fs::exists("data/levels/d.saz.dat"));
  EXPECT_TRUE(fs::exists("outside/a.saz.dat"));
  EXPECT_TRUE(fs::exists("outside/inner/b.saz.dat"));

  fs::create_directory_symlink(fs::absolute("outside"), "data/linked");
  for (const std::string linked : {"data/linked/", "data/linked"})
    EXPECT_THROW(DeleteFiles(linked, "*.saz.dat"), LinkedFolder) << linked;
  EXPECT_TRUE(fs::exists("outside/a.saz.dat"));
}

}  // namespace
