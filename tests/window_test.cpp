// The game's window under a real X server with a window manager (Xvfb and openbox): it
// opens inside the screen's usable area, frame and all; after a resize, a maximise and
// full screen the picture still fills it, centred in its proportions, black around it,
// with the Start strip only before the start; closing it or destroying it from outside
// saves the game and ends it with exit code 0, and the next start loads that save; a
// second game in the same folder says why it cannot start. Its class is its desktop entry's.
#include <gtest/gtest.h>
// X11 after GoogleTest: its macros (None, Bool) would break GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFace = 0xF0F0F0;  // the grey of the button row

pid_t Spawn(const char* folder, std::function<void()> exec) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Whatever ends the test ends the server, the manager and the game with it, so a
    // failed run never leaves them holding the test's output open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (folder && chdir(folder) != 0) _exit(127);
    exec();
    _exit(127);
  }
  return pid;
}

// A loaded machine may take many seconds for what a quiet one does at once: every wait
// for a sign is this patient, and no longer than the sign takes.
constexpr int kPatience = 60000;

bool WaitFor(const std::function<bool()>& done, int milliseconds = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A window's pixels as one capture took them; empty when the window refused it.
struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
  // The box around every pixel for which the test holds; empty when there is none.
  Area Around(const std::function<bool(std::uint32_t)>& test) const {
    Area box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (test(At(x, y))) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                   std::max(box.bottom, y + 1)};
    return box.right == 0 ? Area{} : box;
  }
  // A long run of the button row's grey, as no letter's edge makes.
  bool HasGreyRow() const {
    for (int y = 0; y < height; ++y)
      for (int x = 0, run = 0; x < width; ++x)
        if ((run = At(x, y) == kFace ? run + 1 : 0) >= 200) return true;
    return false;
  }
};

class GameWindow : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    if (x_) XCloseDisplay(x_);  // before the server goes, or Xlib ends the test
    for (pid_t pid : {game_, manager_, server_})
      if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
  }

  // An X server with a screen of that size and a window manager; a dock of that height
  // along the bottom when asked, as a desktop's panel takes it.
  void OpenDesktop(int width, int height, int dock = 0) {
    screenWidth_ = width, screenHeight_ = height;
    // A display Xvfb has just taken can still refuse us now and then; a second server
    // on the next free display does not.
    std::string name;
    for (int attempt = 0; attempt < 3 && !x_; ++attempt) {
      name = StartServer();
      ASSERT_FALSE(name.empty()) << "no Xvfb (install xvfb)";
      if (WaitFor([&] { return (x_ = XOpenDisplay(name.c_str())) != nullptr; }, kPatience / 3)) break;
      StopServer();
    }
    ASSERT_NE(x_, nullptr) << "cannot open " << name;
    // A window caught between two sizes can refuse a capture; the capture then comes back
    // empty and is taken again, instead of Xlib ending the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    setenv("DISPLAY", name.c_str(), 1);
    // The dock is there before the manager, which counts it in as it starts.
    if (dock > 0) AddDock(dock);
    manager_ = Spawn(nullptr, [] { execlp("openbox", "openbox", nullptr); });
    ASSERT_TRUE(WaitFor([&] { return ManagerRunning(); })) << "no window manager (install openbox)";
    if (dock > 0) {
      ASSERT_TRUE(WaitFor([&] { return WorkArea().bottom == screenHeight_ - dock; })) << "the dock took no room";
    }
    // The game plays in a folder of its own: closing it saves there.
    folder_ = std::filesystem::temp_directory_path() / ("mg_window_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(std::filesystem::path(MG_GAME_DIR) / "data", folder_ / "data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_symlink(std::filesystem::path(MG_GAME_DIR) / "mirrorgate", folder_ / "mirrorgate");
  }

  // The game of a new hero, and its window.
  void StartGame() {
    game_ = Spawn(folder_.c_str(), [] { execl("./mirrorgate", "./mirrorgate", "--seed", "1", "--new-game", "Тест", nullptr); });
    ASSERT_TRUE(WaitFor([&] { return (window_ = FindWindow(DefaultRootWindow(x_), 0)) != 0; })) << "no game window";
  }

  // Xvfb picks a free display itself and tells its number, so tests never meet.
  std::string StartServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string screen = std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + "x24";
    server_ = Spawn(nullptr, [&] {
      close(pipeFds[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
    });
    close(pipeFds[1]);
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    return number.empty() ? number : ":" + number;
  }

  // The server writes its number and then a line end once it listens, which on a loaded
  // machine may take a while (it compiles its keymap first). The pipe stays open until the
  // line end is in: a server that finds it closed halfway ends at once. One that neither
  // tells nor ends must not hold the test forever.
  static std::string ReadDisplayNumber(int from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
    std::string told;
    while (told.find('\n') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd ready{from, POLLIN, 0};
      char bytes[16];
      if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1) return {};
      const ssize_t got = read(from, bytes, sizeof bytes);
      if (got <= 0) return {};  // the server ended without telling
      told.append(bytes, static_cast<std::size_t>(got));
    }
    return told.substr(0, told.find('\n'));
  }

  void StopServer() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = 0;
  }

  std::vector<long> Longs(Window window, const char* property, Atom type) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> values;
    const Atom atom = XInternAtom(x_, property, True);
    if (atom != 0 && XGetWindowProperty(x_, window, atom, 0, 1 << 16, False, type, &actual, &format, &count, &after,
                                        &data) == Success && data && format == 32)
      values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
  }

  bool ManagerRunning() { return Longs(DefaultRootWindow(x_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1; }

  // The usable area the manager tells, panels and docks left out.
  Area WorkArea() {
    const std::vector<long> area = Longs(DefaultRootWindow(x_), "_NET_WORKAREA", XA_CARDINAL);
    if (area.size() < 4) return {};
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
            static_cast<int>(area[1] + area[3])};
  }

  void AddDock(int height) {
    const Window root = DefaultRootWindow(x_);
    XSetWindowAttributes attributes{};
    const Window dock = XCreateWindow(x_, root, 0, screenHeight_ - height, screenWidth_, height, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, 0, &attributes);
    const long type = static_cast<long>(XInternAtom(x_, "_NET_WM_WINDOW_TYPE_DOCK", False));
    XChangeProperty(x_, dock, XInternAtom(x_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth_ - 1};
    XChangeProperty(x_, dock, XInternAtom(x_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(x_, dock, XInternAtom(x_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(x_, dock);
    XFlush(x_);
  }

  // A window named "Mirrorgate" other than the one passed over.
  Window FindWindow(Window parent, Window other) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x_, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(x_, children[i], &name) && name && children[i] != other)
        found = std::strcmp(name, "Mirrorgate") == 0 ? children[i] : 0;
      if (name) XFree(name);
      if (!found) found = FindWindow(children[i], other);
    }
    if (children) XFree(children);
    return found;
  }

  std::string WindowClass() {
    XClassHint hint{};
    if (!XGetClassHint(x_, window_, &hint)) return {};
    const std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
  }

  Area Size() {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, window_, &a)) return {};
    return {0, 0, a.width, a.height};
  }

  // The window and the frame the manager put around it, on the screen.
  Area OnScreen(bool withFrame) {
    const std::vector<long> frame = Longs(window_, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    int x = 0, y = 0;
    Window child;
    if (frame.size() != 4 || !XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 0, 0, &x, &y, &child)) return {};
    const Area size = Size();
    Area area{x, y, x + size.right, y + size.bottom};
    if (withFrame) area = {area.left - static_cast<int>(frame[0]), area.top - static_cast<int>(frame[2]),
                           area.right + static_cast<int>(frame[1]), area.bottom + static_cast<int>(frame[3])};
    return area;
  }

  Shot Capture() {
    const Area size = Size();
    Shot shot;
    if (size.right == 0) return shot;
    XImage* image = XGetImage(x_, window_, 0, 0, size.right, size.bottom, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = size.right, shot.height = size.bottom;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) shot.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
  }

  // Before the start: the button row is the only grey, under a picture of the original's
  // proportions (802 x 687 with the row), the whole centred in the window.
  bool StripUnderPicture() {
    const Shot shot = Capture();
    if (shot.pixels.empty()) return false;
    const Area strip = shot.Around([](std::uint32_t p) { return p == kFace; });
    const double scale = std::min(shot.width / 802.0, shot.height / 687.0);
    const int areaHeight = static_cast<int>(687 * scale + 0.5);
    return std::abs(strip.Width() - static_cast<int>(802 * scale + 0.5)) <= 1 &&
           std::abs(strip.Height() - static_cast<int>(38 * scale + 0.5)) <= 2 &&
           std::abs(strip.left - (shot.width - strip.Width()) / 2) <= 1 &&
           std::abs(strip.bottom - ((shot.height - areaHeight) / 2 + areaHeight)) <= 1;
  }

  // After the start: no button row, and the game's drawing fills the width (or the
  // height) of a picture of 802 x 649 proportions centred in the window, black around it.
  bool PictureAloneFills() {
    const Shot shot = Capture();
    if (shot.pixels.empty()) return false;
    if (shot.HasGreyRow()) return false;
    const double scale = std::min(shot.width / 802.0, shot.height / 649.0);
    const int width = static_cast<int>(802 * scale + 0.5), height = static_cast<int>(649 * scale + 0.5);
    const Area picture{(shot.width - width) / 2, (shot.height - height) / 2, (shot.width + width) / 2,
                       (shot.height + height) / 2};
    const Area ink = shot.Around([](std::uint32_t p) { return p != kBlack; });
    // The frame of the message lines runs from the first column to the last.
    return ink.left >= picture.left - 1 && ink.right <= picture.right + 1 && ink.top >= picture.top - 1 &&
           ink.bottom <= picture.bottom + 1 && ink.Width() >= width * 95 / 100;
  }

  void Message(const char* type, long a, long b = 0, long c = 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(x_, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x_);
  }

  void Maximise() {
    Message("_NET_WM_STATE", 1, XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_VERT", False),
            XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  }

  // The close box: the window manager asks the window to delete itself.
  void Close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window_, False, NoEventMask, &event);
    XFlush(x_);
  }

  void PressKey(const char* key, Window window = 0) {
    const std::string command =
        "xdotool windowfocus --sync " + std::to_string(window ? window : window_) + " key " + key;
    ASSERT_EQ(std::system(command.c_str()), 0) << "no xdotool (install xdotool)";
  }

  // Presses the key and waits until the window shows its effect.
  void PressAndWait(const char* key) {
    const Shot before = Capture();
    PressKey(key);
    EXPECT_TRUE(WaitFor([&] {
      const Shot now = Capture();
      return !now.pixels.empty() && now.pixels != before.pixels;
    })) << key;
  }

  int ExitCode(pid_t& pid) {
    int status = -1;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    pid = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string FileText(const std::string& name) {
    std::ifstream file(folder_ / name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The screen of a headless start in the game's folder that loads the hero's save.
  std::string LoadedScreen() {
    const std::string command = "cd '" + folder_.string() + "' && ./mirrorgate --headless --load Тест --screen-dump s.txt";
    if (std::system(command.c_str()) != 0) return "";
    return FileText("s.txt");
  }

  // A step down-right, and the window ended by the given means while the game waits for
  // a key: the game ends well and the next start finds the hero where he stood.
  void StepAndEnd(const std::function<void()>& end) {
    PressAndWait("KP_Next");
    end();
    EXPECT_EQ(ExitCode(game_), 0);
    const std::string screen = LoadedScreen();
    ASSERT_FALSE(screen.empty()) << "the save did not load";
    ExpectHeroAfterTheStep(screen);
  }

  // The hero one step down-right from where he starts: on the fourth row of the screen.
  static void ExpectHeroAfterTheStep(const std::string& screen) {
    std::istringstream lines(screen);
    std::string row;
    for (int i = 1; i <= 4 && std::getline(lines, row); ++i) EXPECT_EQ(row.find('@') != std::string::npos, i == 4) << i;
  }

  int screenWidth_ = 1920, screenHeight_ = 1080;
  std::filesystem::path folder_;
  Display* x_ = nullptr;
  Window window_ = 0;
  pid_t server_ = 0, manager_ = 0, game_ = 0;
};

TEST_F(GameWindow, FillsEverySizeAndClosesCleanly) {
  OpenDesktop(1920, 1080);
  StartGame();
  // Opened as large as fits the screen, title bar included: about 1.5 times the original.
  ASSERT_TRUE(WaitFor([&] { return StripUnderPicture(); }));
  // The game's icon on its window, 48 pixels square.
  const std::vector<long> icon = Longs(window_, "_NET_WM_ICON", XA_CARDINAL);
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 48);
  EXPECT_EQ(icon.size(), 2u + 48 * 48);
  // Docks find the window's desktop entry, and so its icon, by the window's class.
  const std::string entry = std::filesystem::path(MG_DESKTOP_ENTRY).stem().string();
  EXPECT_EQ(WindowClass(), entry);
  std::ostringstream entryText;
  entryText << std::ifstream(MG_DESKTOP_ENTRY).rdbuf();
  EXPECT_NE(entryText.str().find("\nStartupWMClass=" + entry + "\n"), std::string::npos) << entryText.str();
  const Area opened = Size();
  EXPECT_GE(opened.right, 802 * 14 / 10);
  EXPECT_LE(OnScreen(true).bottom, screenHeight_);

  XResizeWindow(x_, window_, 1000, 1000);
  XFlush(x_);
  EXPECT_TRUE(WaitFor([&] { return Size().right == 1000 && StripUnderPicture(); })) << "resized";

  Maximise();
  EXPECT_TRUE(WaitFor([&] { return Size().right == screenWidth_ && StripUnderPicture(); })) << "maximised";

  PressKey("F11");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom == screenHeight_ && StripUnderPicture(); })) << "full screen";
  PressKey("alt+Return");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom < screenHeight_ && Size().right == screenWidth_; }))
      << "full screen left, still maximised";

  // Started, the picture alone fills the window, full screen or maximised, black around.
  PressAndWait("Return");
  EXPECT_TRUE(WaitFor([&] { return PictureAloneFills(); })) << "maximised, playing";
  PressKey("F11");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom == screenHeight_ && PictureAloneFills(); })) << "full, playing";
  const Area full = Capture().Around([](std::uint32_t p) { return p != kBlack; });
  EXPECT_GE(full.Height(), 1020);  // taller than the picture with the button row could be
  PressKey("F11");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom < screenHeight_ && Size().right == screenWidth_; }))
      << "full screen left again, still maximised";

  StepAndEnd([&] { Close(); });
}

// A game played in the window is recorded in the hero's slot, with every save; the
// recording replays headless to where the hero stood when the window closed.
TEST_F(GameWindow, ItsGameIsRecordedInTheSlotAndReplays) {
  OpenDesktop(1366, 768);
  StartGame();
  ASSERT_TRUE(WaitFor([&] { return StripUnderPicture(); }));
  PressAndWait("Return");
  PressAndWait("KP_Next");
  Close();
  ASSERT_EQ(ExitCode(game_), 0);
  const std::string command = "cd '" + folder_.string() +
                              "' && ./mirrorgate --headless --replay data/save/slot0/record.mgr --screen-dump r.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ExpectHeroAfterTheStep(FileText("r.txt"));
}

struct Desktop {
  int width, height, dock;
};

class WindowAbovePanel : public GameWindow, public ::testing::WithParamInterface<Desktop> {};

// The window opens whole inside the usable area, title bar and frame too, above a panel.
TEST_P(WindowAbovePanel, OpensInsideTheUsableArea) {
  const Desktop d = GetParam();
  OpenDesktop(d.width, d.height, d.dock);
  StartGame();
  ASSERT_TRUE(WaitFor([&] { return OnScreen(true).right > 0 && StripUnderPicture(); }));
  const Area frame = OnScreen(true), work = WorkArea();
  EXPECT_GE(frame.left, work.left);
  EXPECT_GE(frame.top, work.top);
  EXPECT_LE(frame.right, work.right);
  EXPECT_LE(frame.bottom, work.bottom);
  // As large as the room allows: the height is used up to a few rows.
  EXPECT_GE(frame.Height(), work.Height() - 4);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowAbovePanel,
                         ::testing::Values(Desktop{1366, 768, 40}, Desktop{1920, 1080, 48}),
                         [](const auto& c) { return std::to_string(c.param.width) + "Dock" + std::to_string(c.param.dock); });

// Destroyed from outside (as "xdotool windowclose" does), the window counts as closed.
TEST_F(GameWindow, ADestroyedWindowSavesAndEnds) {
  OpenDesktop(1366, 768);
  StartGame();
  ASSERT_TRUE(WaitFor([&] { return StripUnderPicture(); }));
  PressAndWait("Return");
  StepAndEnd([&] {
    XDestroyWindow(x_, window_);
    XFlush(x_);
  });
}

// A second game started in the folder of a running one says why in its window, and ends
// after a key with exit code 1; the first plays on.
TEST_F(GameWindow, ASecondGameInTheSameFolderSaysSo) {
  OpenDesktop(1366, 768);
  StartGame();
  ASSERT_TRUE(WaitFor([&] { return StripUnderPicture(); }));
  pid_t second = Spawn(folder_.c_str(), [] {
    execl("./mirrorgate", "./mirrorgate", "--new-game", "Другой", "--screen-dump", "busy.txt", nullptr);
  });
  Window other = 0;
  ASSERT_TRUE(WaitFor([&] { return (other = FindWindow(DefaultRootWindow(x_), window_)) != 0; }));
  // The box is up once its words are in the window (the console is black without them).
  const Window first = window_;
  window_ = other;
  ASSERT_TRUE(WaitFor([&] {
    return Capture().Around([](std::uint32_t p) { return p != kBlack && p != kFace; }).right > 0;
  }));
  window_ = first;
  PressKey("space", other);
  EXPECT_EQ(ExitCode(second), 1);
  EXPECT_NE(FileText("busy.txt").find("Игра уже запущена из этой папки"), std::string::npos) << FileText("busy.txt");
  EXPECT_EQ(waitpid(game_, nullptr, WNOHANG), 0) << "the first game ended";
}

}  // namespace
