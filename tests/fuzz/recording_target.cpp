// The recording reader on random recordings. Half are well formed and must read back as
// they were written; the other half are mutated bytes, which may only be refused with
// RecordingError.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_items.h"
#include "persist/recording.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/targets.h"
#include "world/random.h"

namespace {

// Typed keys, navigation keys, mouse events and keys typed while the game was busy.
std::string RandomKeys() {
  using Kind = console::ScriptItem::Kind;
  std::string keys;
  for (int count = Random(600); count > 0; --count) {
    // Four items in five take kind 0; the rest take a kind made from 1 + Random(3).
    console::ScriptItem item{static_cast<Kind>(Chance(80) ? 0 : 1 + Random(3)), 0, {}};
    item.key = static_cast<std::uint8_t>(item.kind == Kind::Named ? '1' + Random(9) : Random(256));
    // A plain key may not carry the byte that marks a named key, so such a key becomes 'a'.
    if (item.kind == Kind::Key && item.key == static_cast<std::uint8_t>(console::kNamedKeyMark)) item.key = 'a';
    // Every item gets a mouse event whatever its kind, with 1-based coordinates inside the
    // console.
    item.mouse = {static_cast<MouseAction>(1 + Random(5)), 1 + Random(kConsoleColumns), 1 + Random(kConsoleRows)};
    keys += console::ScriptItemBytes(item);
  }
  return keys;
}

RecordedSession RandomSession(bool first) {
  RecordedSession session;
  session.Begin = Chance(50) ? RecordedSession::Start::NewHero : RecordedSession::Start::SavedGame;
  // Two random words make the 64-bit seed, the first in the high half.
  session.Random = (std::uint64_t{RandomWord()} << 32) | RandomWord();
  session.Switches = static_cast<std::uint8_t>(Random(8));
  session.HeroName = std::string(1 + RandomIndex(20), static_cast<char>('A' + Random(26)));
  // The first session that starts from a saved game always carries save files; a later one does
  // only one time in five.
  if (session.Begin == RecordedSession::Start::SavedGame && (first || Chance(20)))
    for (int files = 1 + Random(3); files > 0; --files)
      session.Save.push_back({"f" + std::to_string(files) + ".sav.dat", std::vector<char>(RandomIndex(300), 'x')});
  session.Keys = RandomKeys();
  // One check at each whole multiple of kKeysPerCheck up to the key count, so a session with fewer
  // keys than that has none.
  for (std::uint32_t at = kKeysPerCheck; at <= session.KeyCount(); at += kKeysPerCheck)
    session.Checks.push_back({at, RandomWord()});
  for (int lines = Random(3); lines > 0; --lines) session.HallOfFame.push_back(std::string(RandomIndex(60), '\t'));
  return session;
}

Recording RandomRecording() {
  Recording recording;
  for (int sessions = 1 + Random(3), i = 0; i < sessions; ++i) recording.Sessions.push_back(RandomSession(i == 0));
  return recording;
}

}  // namespace

void PrepareRecordingTarget() {}

void RunRecordingOnce(bool replay) {
  // The untouched encoding is kept as the source that MutateBytes draws from.
  const std::vector<char> whole = EncodeRecording(RandomRecording());
  const bool wellFormed = Chance(50);
  std::vector<char> bytes = whole;
  if (!wellFormed)
    for (int count = 1 + Random(3); count > 0; --count) MutateBytes(bytes, whole);
  if (replay) {
    std::printf("recording of %zu bytes:", bytes.size());
    for (const char c : bytes) std::printf(" %02X", static_cast<unsigned char>(c));
    std::printf("\n");
    std::fflush(stdout);
  }
  try {
    const Recording read = DecodeRecording(bytes);
    // Any input that is accepted, mutated or not, must re-encode to exactly its own bytes.
    if (EncodeRecording(read) != bytes) throw Finding("a recording read back other than it was written");
  } catch (const RecordingError& refusal) {
    // A refused mutated input is expected; any exception other than RecordingError passes out of
    // the target.
    if (wellFormed) throw Finding(std::string("a well-formed recording was refused: ") + refusal.what());
  }
}
