#include "app/recorder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "console/console.h"
#include "console/cp1251.h"
#include "console/key_items.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/saves.h"
#include "world/random.h"
#include "world/records.h"

namespace {

std::uint8_t SwitchesOf(const StartOptions& options) {
  std::uint8_t switches = 0;
  if (options.Path == StartOptions::Path::Menu) switches |= kCreationShown;
  if (KeepSaves) switches |= kKeepSavesSwitch;
  if (Hero.DarkMode) switches |= kDarkSwitch;
  return switches;
}

// A loaded hero's life goes on in the recording his slot holds; none for a save from
// before recordings, one whose recording is not whole, or one grown so long that the life
// goes on in a new recording starting with the save.
std::optional<Recording> LifeInSlot(const std::string& slot) {
  const std::string path = slot + kSlotRecordingFile;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kRecordingRestartSize) return std::nullopt;
  try {
    Recording recording = ReadRecording(path);
    if (recording.Sessions[0].HeroName == Hero.Name.Str() && recording.Sessions.size() < kMostSessions)
      return recording;
  } catch (const RecordingError&) {
  }
  return std::nullopt;
}

console::ScriptItem BusyItem(console::ScriptItem::Kind kind, std::uint32_t look) { return {kind, 0, {}, look}; }

// Writes every key the game reads and, every kKeysPerCheck keys, the state it reached; the
// state as the game waited for its last key closes the session, so that a short game is
// checked too. Keeping that state costs a copy of the hero record a key, far below a turn.
class Recorder : public console::KeyTap, public WriteWitness {
 public:
  Recorder(Recording recording, RecordedSession session) : recording_(std::move(recording)) {
    recording_.Version = kGameVersion;
    recording_.Sessions.push_back(std::move(session));
  }
  void BeforeKey() override {
    lastWait_ = count_;
    lastRandom_ = RandomState();
    std::memcpy(lastHero_.get(), &Hero, sizeof(THero));
    if (count_ > 0 && count_ % kKeysPerCheck == 0 && !CheckedAt(count_))
      Session().Checks.push_back({count_, GameChecksum()});
  }
  void KeyRead(const console::ScriptItem& input) override {
    Session().Keys += console::ScriptItemBytes(input);
    ++count_;
  }
  void KeyWhileBusy(std::uint32_t look) override {
    Session().Keys += console::ScriptItemBytes(BusyItem(console::ScriptItem::Kind::WhileBusy, look));
  }
  void EndedWhileBusy(std::uint32_t look) override {
    Session().Keys += console::ScriptItemBytes(BusyItem(console::ScriptItem::Kind::ClosedWhileBusy, look));
  }
  // The entry goes in before the write, so that a recording written by it ends with its check.
  std::optional<WriteOutcome> BeforeWrite() override {
    writing_.push_back(Session().Writes.size());
    Session().Writes.push_back({count_, GameChecksum(), {}});
    return std::nullopt;
  }
  void AfterWrite(WriteOutcome& outcome) override {
    Session().Writes[writing_.back()].Outcome = outcome;
    writing_.pop_back();
  }
  void CloseSession() {
    if (lastWait_ && !CheckedAt(*lastWait_))
      Session().Checks.push_back({*lastWait_, StateChecksum(lastRandom_, *lastHero_)});
  }
  Recording& Whole() { return recording_; }

 private:
  RecordedSession& Session() { return recording_.Sessions.back(); }
  // A wait can be cut short (the window closing) and the next one start at the same key.
  bool CheckedAt(std::uint32_t at) { return !Session().Checks.empty() && Session().Checks.back().At == at; }
  Recording recording_;
  std::uint32_t count_ = 0;
  std::optional<std::uint32_t> lastWait_;
  // The entries of the writes begun and not ended yet, the newest last.
  std::vector<std::size_t> writing_;
  std::uint64_t lastRandom_ = 0;
  std::unique_ptr<THero> lastHero_ = std::make_unique<THero>();
};

// Compares the game with the recorded checks as the recorded keys are played to it.
class ReplayChecker : public console::KeyTap, public WriteWitness {
 public:
  ReplayChecker(const RecordedSession& session, std::uint64_t before) : session_(session), before_(before) {}
  void BeforeKey() override {
    while (next_ < session_.Checks.size() && session_.Checks[next_].At <= count_) {
      const RecordedCheck& check = session_.Checks[next_++];
      if (check.At == count_ && check.Sum != GameChecksum()) throw ReplayMismatch{MismatchText(before_ + count_)};
    }
  }
  void KeyRead(const console::ScriptItem&) override { ++count_; }
  void KeyWhileBusy(std::uint32_t) override {}
  void EndedWhileBusy(std::uint32_t) override {}
  // A write the recorded game made here is checked, and a recorded failure repeated; writes
  // past the recorded ones (the recording was kept before them) are made as they come.
  std::optional<WriteOutcome> BeforeWrite() override {
    recorded_ = nullptr;
    if (nextWrite_ == session_.Writes.size()) return std::nullopt;
    recorded_ = &session_.Writes[nextWrite_++];
    if (recorded_->At != count_ || recorded_->Sum != GameChecksum())
      throw ReplayMismatch{MismatchText(before_ + count_)};
    if (!recorded_->Outcome.Written) return recorded_->Outcome;
    return std::nullopt;
  }
  // The replay's own folder refused what the recorded game wrote: no fault of this version.
  // What it wrote is told as the recorded game told it (its folder was another), where the
  // recording knows: one kept by the write itself was made before the write had its say.
  void AfterWrite(WriteOutcome& outcome) override {
    if (!outcome.Written) throw ReplayMismatch{cp1251::FromUtf8("Повтор прерван: ") + outcome.Text};
    if (recorded_ && !recorded_->Outcome.Text.empty()) outcome.Text = recorded_->Outcome.Text;
  }

 private:
  const RecordedSession& session_;
  std::uint64_t before_;
  std::size_t next_ = 0;
  std::size_t nextWrite_ = 0;
  const RecordedWrite* recorded_ = nullptr;
  std::uint32_t count_ = 0;
};

}  // namespace

struct SessionTap::Impl {
  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<ReplayChecker> checker;
  std::string recordTo;
};

std::string MismatchText(std::uint64_t key) {
  return cp1251::FromUtf8("Запись не совпадает с этой версией игры на клавише " + std::to_string(key));
}

SessionTap::SessionTap(const StartOptions& options, bool loaded) : impl_(std::make_unique<Impl>()) {
  if (options.Replaying) {
    impl_->checker = std::make_unique<ReplayChecker>(*options.Replaying, options.ReplayedBefore);
    TapKeys(impl_->checker.get());
    WitnessWrites(impl_->checker.get());
    ReplayedSession = options.Replaying;
    return;
  }
  if (options.RecordTo.empty() && !options.RecordInSlot) return;
  RecordedSession session;
  session.Begin = loaded ? RecordedSession::Start::SavedGame : RecordedSession::Start::NewHero;
  session.Random = RandomState();
  session.Switches = SwitchesOf(options);
  session.HeroName = Hero.Name.Str();
  Recording earlier;
  if (loaded) try {
      const std::string slot = FindSlot();
      std::optional<Recording> life = LifeInSlot(slot);
      if (life)
        earlier = std::move(*life);
      else
        session.Save = ReadSlotFiles(slot);
    } catch (const std::exception&) {
      // A damaged index or slot: the load that follows tells the player, and ends the game.
    }
  impl_->recorder = std::make_unique<Recorder>(std::move(earlier), std::move(session));
  impl_->recordTo = options.RecordTo;
  CurrentRecording = &impl_->recorder->Whole();
  TapKeys(impl_->recorder.get());
  WitnessWrites(impl_->recorder.get());
}

SessionTap::~SessionTap() {
  TapKeys(nullptr);
  WitnessWrites(nullptr);
  CurrentRecording = nullptr;
  ReplayedSession = nullptr;
  if (!impl_->recorder) return;
  impl_->recorder->CloseSession();
  if (impl_->recordTo.empty()) return;
  try {
    WriteRecording(impl_->recordTo, impl_->recorder->Whole());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mirrorgate: the recording is not written: %s\n", error.what());
  }
}

const Recording* SessionTap::Recorded() const { return impl_->recorder ? &impl_->recorder->Whole() : nullptr; }
