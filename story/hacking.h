// The code-door cracker: the hero attacks a code lock with it, captures its signal, reads
// its memory chip and must spot the key word among the bytes to make the lock give up its
// code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words the locks' chips hide their codes under; one is chosen for each attempt.
inline constexpr std::array<std::string_view, 3> kLockKeyWords = {"Ark", "Gate", "Nox"};

// What one attempt works with; kept after it ends.
struct THackState {
  int x = 0, y = 0;
  std::int32_t code = 0;
  std::string keyWord;
  std::vector<std::uint8_t> rom;
  bool success = false;
};
extern THackState Hacking;

// "H": the locked door beside the hero (asking which when there are several). The caller
// has checked that the hero can act and carries the cracker. True when the minigame took
// the screen.
bool HackCommand();
// The minigame for the code door at (x, y).
void HackDoor(int x, int y);
