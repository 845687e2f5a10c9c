#include "app/recorder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "console/key_items.h"
#include "console/console.h"
#include "console/cp1251.h"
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
// before recordings, or one whose recording is not whole.
std::optional<Recording> LifeInSlot(const std::string& slot) {
  const std::string path = slot + kSlotRecordingFile;
  if (!std::filesystem::exists(path)) return std::nullopt;
  try {
    Recording recording = ReadRecording(path);
    if (recording.Sessions[0].HeroName == Hero.Name.Str()) return recording;
  } catch (const RecordingError&) {
  }
  return std::nullopt;
}

// Writes every key the game reads and, every kKeysPerCheck keys, the state it reached; the
// state as the game waited for its last key closes the session, so that a short game is
// checked too. Keeping that state costs a copy of the hero record a key, far below a turn.
class Recorder : public console::KeyTap {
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
  void KeyWhileBusy() override { Session().Keys += console::ScriptItemBytes({console::ScriptItem::Kind::WhileBusy, 0, {}}); }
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
  std::uint64_t lastRandom_ = 0;
  std::unique_ptr<THero> lastHero_ = std::make_unique<THero>();
};

// Compares the game with the recorded checks as the recorded keys are played to it.
class ReplayChecker : public console::KeyTap {
 public:
  ReplayChecker(const RecordedSession& session, std::uint64_t before) : session_(session), before_(before) {}
  void BeforeKey() override {
    while (next_ < session_.Checks.size() && session_.Checks[next_].At <= count_) {
      const RecordedCheck& check = session_.Checks[next_++];
      if (check.At == count_ && check.Sum != GameChecksum()) throw ReplayMismatch{MismatchText(before_ + count_)};
    }
  }
  void KeyRead(const console::ScriptItem&) override { ++count_; }
  void KeyWhileBusy() override {}

 private:
  const RecordedSession& session_;
  std::uint64_t before_;
  std::size_t next_ = 0;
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
  if (loaded) {
    const std::string slot = FindSlot();
    std::optional<Recording> life = LifeInSlot(slot);
    if (life)
      earlier = std::move(*life);
    else
      session.Save = ReadSlotFiles(slot);
  }
  impl_->recorder = std::make_unique<Recorder>(std::move(earlier), std::move(session));
  impl_->recordTo = options.RecordTo;
  CurrentRecording = &impl_->recorder->Whole();
  TapKeys(impl_->recorder.get());
}

SessionTap::~SessionTap() {
  TapKeys(nullptr);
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
