// levelc: compiles level sources into the game's level files and decompiles level files
// (shipped or written by the game) back into sources.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "persist/arc.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/output_file.h"

namespace {

int Usage() {
  std::fputs(
      "usage: levelc compile SOURCE LEVEL.lev.dat   write the level file of a source\n"
      "       levelc check SOURCE...                report the errors of sources\n"
      "       levelc decompile LEVEL OUT             write the source of a level file (packed or raw)\n",
      stderr);
  return 2;
}

std::string ReadText(const std::string& path) {
  const std::vector<char> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<TLevel> Compile(const std::string& source) {
  auto level = std::make_unique<TLevel>();
  CompileLevelSource(ReadText(source), source, *level);
  return level;
}

// A level file is a bzip2 stream of the record; a raw record is taken as it is.
std::unique_ptr<TLevel> ReadLevel(const std::string& path) {
  std::vector<char> bytes = ReadWholeFile(path);
  if (bytes.size() != sizeof(TLevel)) bytes = DecompressBytes(bytes, sizeof(TLevel));
  if (bytes.size() != sizeof(TLevel))
    throw std::runtime_error(path + ": unpacks to " + std::to_string(bytes.size()) + " bytes, not " +
                             std::to_string(sizeof(TLevel)));
  auto level = std::make_unique<TLevel>();
  std::memcpy(level.get(), bytes.data(), sizeof(TLevel));
  return level;
}

// Every source is checked, so that one run reports the faults of all of them.
int CheckAll(const std::vector<std::string>& sources) {
  int failed = 0;
  for (const std::string& source : sources) {
    try {
      Compile(source);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "levelc: %s\n", error.what());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "compile") {
      const auto level = Compile(args[1]);
      const char* bytes = reinterpret_cast<const char*>(level.get());
      levelc::WriteOutputFile(args[2], CompressBytes(std::vector<char>(bytes, bytes + sizeof(TLevel))));
    } else if (args.size() >= 2 && args[0] == "check") {
      return CheckAll({args.begin() + 1, args.end()});
    } else if (args.size() == 3 && args[0] == "decompile") {
      const std::string text = DecompileLevel(*ReadLevel(args[1]));
      levelc::WriteOutputFile(args[2], std::vector<char>(text.begin(), text.end()));
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "levelc: %s\n", error.what());
    return 1;
  }
  return 0;
}
