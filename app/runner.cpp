/*
 * Turns the command line into RunnerOptions and runs one invocation: a level catalogue, the score
 * table, or a game or replay in a headless, terminal or window console. RunGame sets things up in
 * a fixed order: it catches the session end, reads the recording, builds the backend and the
 * optional PNG picture, settles folders and the lock, attaches the console, and only then plays.
 * Teardown runs the other way, and the backend is always reset before anything more goes to
 * stderr. The game folders are process-wide state, so KeptFolders puts back whatever a run
 * changed. Every failure ends on stderr with exit code 1.
 */
#include "app/runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/hall_of_fame.h"
#include "app/replay.h"
#include "console/backends/headless.h"
#include "console/backends/png_writer.h"
#include "console/backends/session_end.h"
#include "console/backends/sdl_window.h"
#include "console/backends/terminal.h"
#include "console/backends/window_layout.h"
#include "console/backends/ttf_glyphs.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/dump.h"
#include "levelgen/generator.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/places.h"
#include "story/terminal_scene.h"
#include "ui/screen.h"
#include "world/records.h"

namespace {

// Reads the whole file as bytes. A FileError becomes invalid_argument naming the path and reason,
// so a bad key file is reported like any other bad option.
std::string ReadKeyFile(const std::string& path) {
  try {
    const std::vector<char> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  } catch (const FileError& error) {
    throw std::invalid_argument("cannot read the key file " + path + " (" + error.Reason + ")");
  }
}

// stoull stops at the first non-digit and wraps a leading minus, so both checks below are needed:
// "12x" gives used 2 of 3 and throws, and "-1" parses to a huge value but is refused by the '-'
// test.
std::uint64_t ParseNumber(const std::string& option, const std::string& value, std::uint64_t max) {
  std::size_t used = 0;
  unsigned long long number = 0;
  try {
    number = std::stoull(value, &used);
  } catch (const std::exception&) {
    // Both stoull failures, no digits and out of range, fall into the same message by leaving used
    // at 0.
    used = 0;
  }
  if (used != value.size() || value.empty() || value[0] == '-' || number > max)
    throw std::invalid_argument(option + " needs a whole number, not \"" + value + "\"");
  return number;
}

// A window scale such as 1.5; the window itself keeps it within the screen.
double ParseScale(const std::string& value) {
  std::size_t used = 0;
  double scale = 0;
  try {
    scale = std::stod(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Because the range test is negated, "nan" is also refused: stod accepts it, but every
  // comparison with NaN is false.
  if (used != value.size() || value.empty() || !(scale >= console::kMinimumScale && scale <= console::kMaximumScale))
    throw std::invalid_argument("--scale needs a factor from 0.875 to 8, such as 1.5, not \"" + value + "\"");
  return scale;
}

std::string HeroNameFrom(const std::string& utf8) {
  // The test looks only at bytes below 0x20 and DEL. UTF-8 lead and continuation bytes are 0x80 or
  // above, so Cyrillic passes here and is judged only by Representable. The name is returned in
  // cp1251, the game's own code page.
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  if (utf8.empty() || !cp1251::Representable(utf8) || std::any_of(utf8.begin(), utf8.end(), control))
    throw std::invalid_argument("the hero's name must be Russian or Latin letters, digits or signs");
  return cp1251::FromUtf8(utf8);
}

// Writes what the run asked for; a failure is reported and makes the exit code 1.
int WriteOutputs(const RunnerOptions& options, const console::Picture* picture) {
  // Outputs are written in order, and the first failure skips the rest. The PNG needs a picture,
  // which RunGame makes only for --png.
  try {
    if (!options.ScreenDump.empty()) console::WriteTextFile(options.ScreenDump, console::ScreenDumpText());
    if (!options.ColorDump.empty()) console::WriteTextFile(options.ColorDump, console::ColorDumpText());
    if (!options.Png.empty() && picture) console::WritePicturePng(*picture, options.Png);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ForTerminal(error.what()).c_str());
    return 1;
  }
}

// A second game started in the folder of a running one: the player, who may never see a
// terminal, is told in the window why this one ends at once.
void TellFolderBusy(const std::string& message) {
  // Closing the window on the box is an ordinary way to dismiss it, so it is not an error.
  try {
    ErrorBox(message);
  } catch (const console::WindowClosed&) {
  }
}

// The catalogue builds a level with one more below it, as the hero finds it on the way
// down: its deepest is one above the deepest dungeon's last level.
constexpr int kDeepestCatalogDepth = kDeepestDungeon - 1;

// Any catalogue option creates the catalogue options. RunGame checks only whether Catalog is set,
// so --depth, --kind or --render alone also turns the run into a catalogue.
CatalogOptions& CatalogOf(RunnerOptions& options) {
  if (!options.Catalog) options.Catalog.emplace();
  return *options.Catalog;
}

// The terminal when asked for, or by itself where there is a terminal and no display.
bool InTerminal(const RunnerOptions& options) {
  // --terminal or --window always wins. Under Auto the terminal is chosen only when there is no
  // display and a terminal exists.
  if (options.Shown != Front::Auto) return options.Shown == Front::Terminal;
  return !console::DisplayAtHand() && console::TerminalAtHand();
}

void ChooseFolders(const RunnerOptions& options) {
  // Folders change only when a program path, --data-dir or --state-dir is known; otherwise the
  // current folders stay. A portable folder is set without being prepared.
  if (!options.Program.empty() || !options.DataDir.empty() || !options.StateDir.empty()) {
    const GameFolders folders =
        ChooseGameFolders(CluesOfThisProcess(options.Program, options.DataDir, options.StateDir));
    if (!folders.Portable) PrepareStateFolder(folders);
    SetGameFolders(folders);
  }
}

// The game's folders for this run, ready to play in, held by this game alone. Throws
// std::runtime_error (FolderBusy when another game holds the state folder).
std::unique_ptr<FolderLock> SettleFolders(const RunnerOptions& options) {
  // The folders must be set first, so that the lock file is taken in the state folder just chosen.
  ChooseFolders(options);
  return std::make_unique<FolderLock>(LockFile());
}

// The folders set before a run come back after it, so that a run in-process leaves the
// caller's folders alone.
class KeptFolders {
 public:
  // Copies the folders current at construction; the destructor sets them back on every exit,
  // including an exception.
  KeptFolders() : kept_(CurrentGameFolders()) {}
  ~KeptFolders() { SetGameFolders(kept_); }
  KeptFolders(const KeptFolders&) = delete;
  KeptFolders& operator=(const KeptFolders&) = delete;

 private:
  GameFolders kept_;
};

int PrintScores(const RunnerOptions& options) {
  // No lock is taken here. The chosen folders are undone by keptFolders when the function returns.
  const KeptFolders keptFolders;
  try {
    ChooseFolders(options);
    std::fputs(ScoreTable(RankedScores(), SIZE_MAX).c_str(), stdout);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mirrorgate: %s\n", error.what());
    return 1;
  }
}

}  // namespace

// The depth line is built from kDeepestCatalogDepth, so the text and the check in
// ParseRunnerOptions cannot disagree.
std::string RunnerUsage() {
  return "Usage: mirrorgate [options] [/keepsaves] [/dark]\n"
         "\n"
         "Game switches:\n"
         "  /keepsaves           keep saved games after death and quitting\n"
         "  /dark                draw remembered map cells black instead of dark grey\n"
         "\n"
         "Options:\n"
         "  --new-game NAME      start a new hero called NAME at once, without the terminal scene,\n"
         "                       the menu, the creation screen and the intro (replaces NAME's save)\n"
         "  --load NAME          load NAME's saved game at once\n"
         "  --scale N            open the window N times the original size, such as 1.5 (default:\n"
         "                       as large as fits the screen; never larger than the screen)\n"
         "  --font FILE          a monospace TrueType font with Cyrillic letters\n"
         "  --terminal           play in this terminal (the default where there is no display)\n"
         "  --window             play in a window even where the terminal would be chosen\n"
         "  --no-pauses          skip the animations' pauses (for screen readers and slow links)\n"
         "  --data-dir DIR       read the shipped levels, scripts and texts from DIR\n"
         "  --state-dir DIR      keep saves, the run's levels, snapshots and the lock in DIR\n"
         "  --headless           run without a window; Start is pressed at once, pauses are skipped\n"
         "  --seed N             seed the random generator with N instead of the clock\n"
         "  --keys TEXT          key presses to deliver, one character each ({Enter} {Esc} {BS} {{,\n"
         "                       {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {F1} {F11})\n"
         "  --keys-file FILE     the same, read from a file (line ends ignored)\n"
         "  --screen-dump FILE   at the end, write the 60 console rows as UTF-8 text\n"
         "  --color-dump FILE    at the end, write the text colour of every cell as RRGGBB\n"
         "  --png FILE           at the end, write the console picture as a PNG\n"
         "  --record FILE        write a recording of the game to FILE when it ends\n"
         "  --replay FILE        play a recording back (in a window at a readable pace: Space\n"
         "                       pauses, Enter plays one key, + and - change the pace, Esc stops;\n"
         "                       with --headless at full speed)\n"
         "  --scores             print the hall of fame of this game folder\n"
         "  --level-catalog FIRST LAST  build the dungeon levels of seeds FIRST..LAST without a\n"
         "                       window and print one line each (no game is played)\n"
         "  --depth D            the catalogue's depth, 1 to " + std::to_string(kDeepestCatalogDepth) + " (default 1)\n"
         "  --kind K             the catalogue's kind: mine, cave, labyrinth, prison, vault or\n"
         "                       shuttle (default: each in turn)\n"
         "  --render             the catalogue also prints each level as 50 rows of glyphs\n"
         "  --help               show this text\n"
         "\n"
         "Folders:\n"
         "  Beside a writable data/ folder (a game folder such as build/game) the game reads and\n"
         "  writes everything in that data/, and writes snapshots beside it. Installed, it reads\n"
         "  its data from PREFIX/share/mirrorgate (found from the program's own folder, PREFIX/bin)\n"
         "  and keeps saves, levels, snapshots (snapshots/) and its lock in the player's\n"
         "  $XDG_DATA_HOME/mirrorgate (default ~/.local/share/mirrorgate), made on first start.\n";
}

RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args) {
  RunnerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Words without "--", such as /keepsaves, go unchecked to the game's parameters. A repeated
    // option overwrites the earlier value, but --keys and --keys-file append.
    if (arg.rfind("--", 0) != 0) {
      options.Start.Parameters.push_back(arg);
      continue;
    }
    // Each call advances i past the value it returns, so the loop never reads that value as an
    // option. A missing value throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--headless") options.Headless = true;
    else if (arg == "--terminal") options.Shown = Front::Terminal;
    else if (arg == "--window") options.Shown = Front::Window;
    else if (arg == "--no-pauses") options.Pauses = false;
    else if (arg == "--help") options.Help = true;
    else if (arg == "--seed") options.Start.Seed = ParseNumber(arg, value(), UINT64_MAX);
    else if (arg == "--keys") options.Keys += console::ParseKeyScript(value());
    else if (arg == "--keys-file") options.Keys += console::ParseKeyScript(ReadKeyFile(value()));
    else if (arg == "--screen-dump") options.ScreenDump = value();
    else if (arg == "--color-dump") options.ColorDump = value();
    else if (arg == "--png") options.Png = value();
    else if (arg == "--font") options.Font = value();
    else if (arg == "--data-dir") options.DataDir = value();
    else if (arg == "--state-dir") options.StateDir = value();
    else if (arg == "--record") options.Start.RecordTo = value();
    else if (arg == "--replay") options.Replay = value();
    else if (arg == "--scores") options.Scores = true;
    else if (arg == "--scale") options.Scale = ParseScale(value());
    else if (arg == "--level-catalog") {
      CatalogOptions& catalog = CatalogOf(options);
      // Reads two values in turn; "--level-catalog 5 3" parses both and then throws, because LAST
      // is below FIRST.
      catalog.First = ParseNumber(arg, value(), UINT64_MAX);
      catalog.Last = ParseNumber(arg, value(), UINT64_MAX);
      if (catalog.Last < catalog.First) throw std::invalid_argument("--level-catalog needs FIRST no larger than LAST");
    } else if (arg == "--depth") {
      const std::string& depth = value();
      const std::uint64_t number = ParseNumber(arg, depth, UINT64_MAX);
      // The range is checked on the 64-bit number before the cast, so a huge depth cannot wrap
      // into the range as an int.
      if (number < 1 || number > kDeepestCatalogDepth)
        throw std::invalid_argument("--depth runs from 1 to " + std::to_string(kDeepestCatalogDepth) +
                                    ", as deep as a dungeon of the game goes with a level below, not " + depth);
      CatalogOf(options).Depth = static_cast<int>(number);
    } else if (arg == "--kind") {
      // The kind is stored before it is checked, but the throw ends parsing, so the stored value
      // is never used.
      CatalogOf(options).Kind = value();
      if (!IsDungeonKind(CatalogOf(options).Kind))
        throw std::invalid_argument("--kind is one of mine, cave, labyrinth, prison, vault, shuttle");
    } else if (arg == "--render") {
      CatalogOf(options).Render = true;
    } else if (arg == "--new-game" || arg == "--load") {
      // --new-game and --load share one start path and name; whichever comes last wins.
      options.Start.Path = arg == "--load" ? StartOptions::Path::LoadGame : StartOptions::Path::NewGame;
      options.Start.HeroName = HeroNameFrom(value());
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  return options;
}

// Only a FatalEnd yields 1, and its text reaches stderr only when asked. A dead hero and a closed
// window count as ordinary ends. Any other exception, a ReplayMismatch included, passes to the
// caller.
int PlayToEnd(const StartOptions& start, bool fatalToStderr) {
  try {
    StartGame(start);
  } catch (const console::FatalEnd& end) {
    if (fatalToStderr) std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ToUtf8(end.Message).c_str());
    return 1;
  } catch (const GameEnded&) {
    // The hero is dead and the player has seen it.
  } catch (const console::WindowClosed&) {
    // Closed while a box waited outside the game's own loop: an ordinary end.
  }
  return 0;
}

int RunGame(const RunnerOptions& given) {
  // The catalogue builds levels in memory only: no window, no game folder, no lock.
  if (given.Catalog) return RunLevelCatalog(*given.Catalog, stdout);
  if (given.Scores) return PrintScores(given);
  // Before anything slow (fonts, the window): the end of a session that comes while the
  // game starts is then answered as soon as it waits for a key, never by dying.
  console::CatchSessionEnd();
  // The recording is read before any backend exists, so a bad file fails without opening a window
  // or taking a terminal.
  std::optional<Recording> recording;
  const RunnerOptions& options = given;
  if (!options.Replay.empty()) {
    try {
      recording = ReadRecording(options.Replay);
    } catch (const RecordingError& error) {
      std::fprintf(stderr, "mirrorgate: %s\n", error.what());
      return 1;
    }
  }
  ClearGameRecords();
  TerminalAnimation = true;
  // The font is looked up even for headless or terminal play, because --png needs it too; an empty
  // result means none was found.
  const std::string font = console::FindConsoleFont(options.Font);
  std::unique_ptr<console::Backend> backend;
  console::SdlWindowBackend* window = nullptr;
  std::unique_ptr<console::TtfGlyphs> pngGlyphs;
  std::unique_ptr<console::Picture> pngPicture;
  std::vector<console::Picture*> pictures;
  try {
    // Headless play reads the parsed key script. A window's picture is listed first and the PNG
    // picture second, so drawing reaches both.
    if (options.Headless) {
      backend = std::make_unique<console::HeadlessBackend>(options.Keys);
    } else if (InTerminal(options)) {
      backend = std::make_unique<console::TerminalBackend>(
          console::TerminalBackend::Options{.pauses = options.Pauses, .announce = options.Shown == Front::Auto});
    } else {
      if (font.empty()) throw std::runtime_error("no console font found; install fonts-dejavu-core or give --font");
      auto sdl = std::make_unique<console::SdlWindowBackend>(options.Scale, font);
      window = sdl.get();
      pictures.push_back(&window->ConsolePicture());
      backend = std::move(sdl);
    }
    if (!options.Png.empty()) {
      if (font.empty()) throw std::runtime_error("no console font found for --png; install fonts-dejavu-core or give --font");
      pngGlyphs = std::make_unique<console::TtfGlyphs>(
          font, console::Picture::CellFor(console::kPictureWidth, console::kPictureHeight));
      pngPicture = std::make_unique<console::Picture>(console::kPictureWidth, console::kPictureHeight, pngGlyphs.get());
      pictures.push_back(pngPicture.get());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ForTerminal(error.what()).c_str());
    return 1;
  }
  std::unique_ptr<console::ReplayKeys> replayKeys;
  // Under --headless the replay keys get no backend; the usage text ties that case to replay at
  // full speed.
  if (recording) replayKeys = std::make_unique<console::ReplayKeys>(options.Headless ? nullptr : backend.get());

  const KeptFolders keptFolders;
  std::unique_ptr<ReplayFolder> replayFolder;
  std::unique_ptr<FolderLock> lock;
  std::optional<FolderBusy> busy;
  try {
    // The order matters: real folders are chosen first, then ReplayFolder swaps in a scratch state
    // folder, and the lock is taken there. A replay can therefore run beside a game that holds the
    // player's folder.
    if (recording) {
      // A replay reads the game's data and writes into a state folder of its own, so that
      // it runs beside a game in the player's folder and never touches his saves.
      ChooseFolders(options);
      replayFolder = std::make_unique<ReplayFolder>();
      lock = std::make_unique<FolderLock>(LockFile());
    } else {
      lock = SettleFolders(options);
    }
  } catch (const FolderBusy& error) {
    busy = error;
  } catch (const std::exception& error) {
    backend.reset();  // a terminal is given back before it is written to
    std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ForTerminal(error.what()).c_str());
    return 1;
  }

  // A replay feeds the console through ReplayKeys; otherwise the backend serves it directly.
  AttachConsole(replayKeys ? replayKeys.get() : backend.get(), pictures);
  FormCreate();
  // The busy case still opens the window, shows the box and writes the requested outputs. It
  // returns 1 only after the console is detached and the backend released.
  if (busy) {
    if (window) window->Begin();
    TellFolderBusy(busy->what());
    WriteOutputs(options, pngPicture.get());
    AttachConsole(nullptr, {});
    backend.reset();  // a terminal is given back before it is written to
    std::fprintf(stderr, "mirrorgate: %s (%s)\n", cp1251::ToUtf8(busy->what()).c_str(), busy->LockPath.c_str());
    return 1;
  }
  int code = 0;
  std::string failure;
  try {
    // A window closed before Start leaves code 0 and plays nothing.
    if (window && !window->WaitForStart()) {
    } else if (recording) {
      code = PlayRecording(*recording, *replayKeys, !options.Headless);
    } else {
      StartOptions start = options.Start;
      // Every game keeps its recording beside its save, so that a life goes on in it
      // whichever way each of its sessions was played.
      start.RecordInSlot = true;
      // A fatal message goes to stderr only in headless play.
      code = PlayToEnd(start, options.Headless);
    }
  } catch (const std::exception& error) {
    // The text is held back until the backend is reset, so it is printed to a terminal that has
    // been given back.
    failure = error.what();
    code = 1;
  }
  // Teardown detaches the console, frees the lock, then removes the replay folder, which sets the
  // earlier folders back. The backend goes last, before any output is written.
  AttachConsole(nullptr, {});
  lock.reset();
  replayFolder.reset();
  backend.reset();  // a terminal is given back before anything more is written to it
  if (!failure.empty()) std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ForTerminal(failure).c_str());
  const int written = WriteOutputs(options, pngPicture.get());
  // The game's own nonzero code takes precedence; a failed output decides the result only when the
  // game ended with 0.
  return code != 0 ? code : written;
}
