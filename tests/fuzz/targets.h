// The fuzz targets: each draws one input from the generator and feeds it to the game.
#pragma once

#include <stdexcept>
#include <string_view>

// A fault the target saw without a crash: an exception the code under test does not
// document, or a result that cannot be right.
struct Finding : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct FuzzTarget {
  std::string_view Name;
  std::string_view Input;  // for the usage text
  void (*Prepare)();       // once per run: the base inputs and a scratch folder
  void (*RunOnce)(bool replay);  // one input; a replay also prints how to play it again
};

// The level record played with random keys; the level file reader; the key script parser.
void PrepareLevelTarget();
void RunLevelOnce(bool replay);
void PrepareStreamTarget();
void RunStreamOnce(bool replay);
void PrepareKeysTarget();
void RunKeysOnce(bool replay);
// A saved hero record with mutated numbers, loaded and played with keys.
void PrepareHeroTarget();
void RunHeroOnce(bool replay);
// The recording reader on well-formed and mutated recordings.
void PrepareRecordingTarget();
void RunRecordingOnce(bool replay);
