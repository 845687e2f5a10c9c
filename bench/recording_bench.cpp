// What recording a game costs per key: the game reading keys with and without the
// recorder's tap, and the size and writing time of a recording of 10,000 keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/recorder.h"
#include "console/backend.h"
#include "console/console.h"
#include "persist/recording.h"
#include "world/records.h"

namespace {

// Types the moves of a walk, one key per wait.
class WalkingKeys : public console::Backend {
 public:
  void PumpMessages(bool wait) override {
    if (wait) DeliverKey(static_cast<std::uint8_t>("12346789"[next_++ % 8]));
  }
  void Present() override {}
  void Sleep(int) override {}

 private:
  unsigned next_ = 0;
};

void ReadKeys(benchmark::State& state, bool recorded) {
  ClearGameRecords();
  WalkingKeys keys;
  AttachConsole(&keys, {});
  StartOptions options;
  options.RecordInSlot = recorded;
  {
    const SessionTap tap(options, false);
    for (auto _ : state) benchmark::DoNotOptimize(ReadKey());
    if (const Recording* recording = tap.Recorded()) {
      state.counters["keys"] = recording->Sessions.back().KeyCount();
    }
  }
  AttachConsole(nullptr, {});
}

void BM_ReadKeyBare(benchmark::State& state) { ReadKeys(state, false); }
BENCHMARK(BM_ReadKeyBare)->Unit(benchmark::kNanosecond);

void BM_ReadKeyRecorded(benchmark::State& state) { ReadKeys(state, true); }
BENCHMARK(BM_ReadKeyRecorded)->Unit(benchmark::kNanosecond);

// A walk of 10,000 keys with its 39 checks, encoded and written the crash-safe way.
void BM_WriteRecordingOf10000Keys(benchmark::State& state) {
  Recording recording;
  RecordedSession session;
  session.HeroName = "Hero";
  for (int i = 0; i < 10000; ++i) session.Keys.push_back("12346789"[i % 8]);
  for (std::uint32_t at = kKeysPerCheck; at <= 10000; at += kKeysPerCheck) session.Checks.push_back({at, at * 7u});
  recording.Sessions.push_back(session);
  const std::string path = (std::filesystem::temp_directory_path() / "mg_bench_recording.mgr").string();
  for (auto _ : state) WriteRecording(path, recording);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteRecordingOf10000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
