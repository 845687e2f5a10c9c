/*
 * Tests of the file helpers the game saves through: the file-name mask matcher, deleting by mask
 * without ever following a link, and claiming a file stem that no other caller and no existing
 * file already holds. The file-system tests use relative paths such as data/levels and outside,
 * which resolve against the current folder.
 */
#include <gtest/gtest.h>

#include "persist/files.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "persist/places.h"
#include "tests/temp_folder.h"

namespace {

TEST(Masks, MatchAsTheGameWritesThem) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // A mask with no leading star is anchored at the start, so xrandom.lev fails random.*. In
  // prison*.*.dat, the stars take 12 and lev. prisonlev fails prison*.* because the mask needs a
  // dot. An empty name matches * because a star may take nothing.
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
  // One file link and one folder link, both named to match the mask, so the deleter meets each as
  // a candidate.
  fs::create_symlink(fs::absolute("outside/a.saz.dat"), "data/levels/a.saz.dat");
  fs::create_directory_symlink(fs::absolute("outside/inner"), "data/levels/c.saz.dat");
  std::ofstream("data/levels/d.saz.dat") << "x";
  DeleteFiles(LevelsFolder(), "*.saz.dat");
  // symlink_status looks at the link itself; exists on the plain path would follow it to the
  // surviving target.
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/levels/a.saz.dat")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/levels/c.saz.dat")));
  EXPECT_FALSE(fs::exists("data/levels/d.saz.dat"));
  EXPECT_TRUE(fs::exists("outside/a.saz.dat"));
  EXPECT_TRUE(fs::exists("outside/inner/b.saz.dat"));

  fs::create_directory_symlink(fs::absolute("outside"), "data/linked");
  // Tried with and without a trailing slash, as the two spellings split into different filename
  // parts.
  for (const std::string linked : {"data/linked/", "data/linked"})
    EXPECT_THROW(DeleteFiles(linked, "*.saz.dat"), LinkedFolder) << linked;
  EXPECT_TRUE(fs::exists("outside/a.saz.dat"));
}

// Games that claim a name for their files at the same moment each get a stem of their own,
// never one with a file of any of the extensions; a head too long is cut at a letter.
TEST(ClaimStateStem, EveryClaimGetsAStemOfItsOwn) {
  const TempFolder folder("claims");
  fs::create_directories("data/morgue");
  // This file occupies the -2 suffix under one of the extensions, so every claim must pass over
  // it.
  std::ofstream("data/morgue/Имя-t-2.mgr") << "a recording whose tale went";
  std::mutex guard;
  std::set<std::string> stems;
  std::vector<std::thread> games;
  for (int game = 0; game < 4; ++game)
    games.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        const std::string stem = ClaimStateStem("morgue/", "Имя", "-t", {".txt", ".mgr"});
        const std::lock_guard lock(guard);
        stems.insert(stem);
      }
    });
  for (std::thread& game : games) game.join();
  // Four games of 25 claims each give 100 stems, and the set keeps 100 only if no two are alike.
  EXPECT_EQ(stems.size(), 100u);
  EXPECT_EQ(stems.count("morgue/Имя-t"), 1u);
  EXPECT_EQ(stems.count("morgue/Имя-t-2"), 0u);

  std::string head;
  // Each of these Cyrillic letters takes two bytes in UTF-8, so the head is 400 bytes long.
  for (int letter = 0; letter < 200; ++letter) head += letter % 2 ? "ж" : "Ж";
  const std::string stem = ClaimStateStem("morgue/", head, "-2286-02-01-0113", {".txt"});
  const std::string name = fs::path(stem).filename().string();
  EXPECT_LE(name.size() + std::string(".txt.tmp").size(), kLongestFileName);
  // The name plus the longest extension and .tmp fits the limit and falls short of it by at most
  // one byte, less than a two-byte letter.
  EXPECT_GT(name.size() + std::string(".txt.tmp").size(), kLongestFileName - 2) << "cut no more than a letter";
  EXPECT_TRUE(name.ends_with("-2286-02-01-0113"));
  // With the 16-byte tail taken off, an even length means no letter was split in two.
  EXPECT_EQ((name.size() - std::string("-2286-02-01-0113").size()) % 2, 0u) << "whole letters";
}

}  // namespace
