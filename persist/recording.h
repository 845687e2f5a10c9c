// Recordings of games: where each session of a hero's life started from and every key the
// game read, with checks of the game's state every few hundred keys, so that anyone can
// watch the game again and see at once where it would go another way.
//
// The file (all numbers little-endian):
//   "MGREC" 0x1A, u16 format version (2; 1 is read too), u8 length + the game's version
//   u16 sessions; each:
//     u8 start (1: a new hero, 2: a saved game loaded), u64 the generator's state once the
//     hero was chosen, u8 switches (1: the creation screen and the intro shown,
//     2: /keepsaves, 4: /dark), u8 length + the hero's name (code page 1251)
//     u16 files of the saved game, stored whole where the recording starts with a load;
//       each: u8 length + name, u32 size + bytes
//     u32 length + the keys as a parsed key script holds them: one byte each; after the
//       byte 0x98 a navigation key, a mouse event (action, column, row), or what came while
//       the game played on by itself: 0 (a key, at the first look), 6 and 7 each with a u32
//       look (a key; the end of the session), see console::ScriptItem
//     u32 checks; each: u32 keys read in the session before it, u32 the check (every
//       kKeysPerCheck keys, and one more as the game waited for the session's last key)
//     u32 lines of the hall of fame as the session read them (the one thing a game reads
//       that other games write); each: u32 length + the line
//     (format 2) u32 writes the game's course hung on (a save, a tale, a level stored on the
//       way); each: u32 keys read in the session before it, u32 the check then, u8 1 when it
//       was written (0: it failed), u32 length + what the game said of it (code page 1251):
//       why it failed, or what it wrote where the game names it (a tale's file)
//
// A recording kept in a slot or beside a tale is written during a write of that list, which
// it already holds: its last entry is the check of where the game stood then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct THero;

inline constexpr const char* kGameVersion = "Mirrorgate 1.0";
// The recording a slot holds beside its save.
inline constexpr const char* kSlotRecordingFile = "record.mgr";
// Keys between two checks of the game's state.
inline constexpr std::uint32_t kKeysPerCheck = 256;

struct SlotFile {
  std::string Name;
  std::vector<char> Bytes;
};

struct RecordedCheck {
  std::uint32_t At;   // keys read in the session before the check
  std::uint32_t Sum;  // GameChecksum() then
};

// How a write went, and what the game says of it: why it failed, or what it wrote where the
// player is told (code page 1251).
struct WriteOutcome {
  bool Written = true;
  std::string Text;
};

struct RecordedWrite {
  std::uint32_t At = 0;   // keys read in the session before it
  std::uint32_t Sum = 0;  // GameChecksum() then
  WriteOutcome Outcome;
};

struct RecordedSession {
  enum class Start : std::uint8_t { NewHero = 1, SavedGame = 2 } Begin = Start::NewHero;
  std::uint64_t Random = 0;
  std::uint8_t Switches = 0;
  std::string HeroName;
  std::vector<SlotFile> Save;  // the loaded save, where the recording starts with it
  std::string Keys;            // as a parsed key script holds them
  std::vector<RecordedCheck> Checks;
  std::vector<std::string> HallOfFame;
  std::vector<RecordedWrite> Writes;
  // The keys the game read in the session.
  std::uint32_t KeyCount() const;
};
inline constexpr std::uint8_t kCreationShown = 1;
inline constexpr std::uint8_t kKeepSavesSwitch = 2;
inline constexpr std::uint8_t kDarkSwitch = 4;

struct Recording {
  std::string Version = kGameVersion;
  std::vector<RecordedSession> Sessions;
};

// A file that is no recording of this game, or a damaged one; what() says why (English,
// for the command line).
struct RecordingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<char> EncodeRecording(const Recording& recording);
// Throws RecordingError on anything but a whole, well-formed recording.
Recording DecodeRecording(const std::vector<char>& bytes);
// The most a recording may hold; far beyond a long life (a million keys take about a
// megabyte, a saved game a few), so that no file can make a replay take the machine's
// memory or an hour before it answers.
inline constexpr std::uint32_t kLargestRecording = 64u << 20;
inline constexpr std::uint16_t kMostSessions = 4096;
// A life whose recording has grown past this goes on in a new one that starts with its save,
// so that every recording the game writes stays within the bounds above.
inline constexpr std::size_t kRecordingRestartSize = kLargestRecording / 4;
// Throws RecordingError naming the file, also when it cannot be read or is too large.
Recording ReadRecording(const std::string& path);
// Written the crash-safe way: whole under a temporary name, then renamed. Throws FileError.
void WriteRecording(const std::string& path, const Recording& recording);

// The state a replay must reach key for key: the generator and the hero record.
std::uint32_t GameChecksum();
std::uint32_t StateChecksum(std::uint64_t random, const THero& hero);

// The recording of the game being played, or none; a save carries it into the slot.
extern Recording* CurrentRecording;
// The session being replayed, or none: what the game read from outside comes from it.
extern const RecordedSession* ReplayedSession;
// Every file of a slot folder but its recording, for a recording that starts with a load.
std::vector<SlotFile> ReadSlotFiles(const std::string& slot);
// Puts a stored save into the hero's slot, replacing what the slot held.
void InstallSlotFiles(const std::vector<SlotFile>& files);

// Watches the writes the game's course hangs on: the recorder notes each with where the game
// stood, a replay checks each and repeats a recorded failure instead of writing.
class WriteWitness {
 public:
  virtual ~WriteWitness() = default;
  // Before the write: the failure to repeat instead of writing, or nullopt to write.
  virtual std::optional<WriteOutcome> BeforeWrite() = 0;
  // After it, with how it went; a replay tells what the recorded game told.
  virtual void AfterWrite(WriteOutcome& outcome) = 0;
};
void WitnessWrites(WriteWitness* witness);
// Runs a write whose outcome changes what the game does next (and so what is recorded):
// write() says how it went, and this says what the game goes on from.
WriteOutcome WitnessedWrite(const std::function<WriteOutcome()>& write);
