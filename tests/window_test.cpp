// The game's window under a real X server with a window manager (Xvfb and openbox): it
// opens to fit the screen, and after a resize, a maximise and full screen the picture
// still fills it, centred in its proportions; closing it saves the game and ends it with
// exit code 0, and the next start loads that save.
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
#include <sstream>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr std::uint32_t kBlack = 0x000000;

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
};

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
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
    manager_ = Spawn(nullptr, [] { execlp("openbox", "openbox", nullptr); });
    ASSERT_TRUE(WaitFor([&] { return ManagerRunning(); })) << "no window manager (install openbox)";
    // The game plays in a folder of its own: closing it saves there.
    folder_ = std::filesystem::temp_directory_path() / ("mg_window_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(std::filesystem::path(MG_GAME_DIR) / "data", folder_ / "data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_symlink(std::filesystem::path(MG_GAME_DIR) / "mirrorgate", folder_ / "mirrorgate");
    game_ = Spawn(folder_.c_str(), [] { execl("./mirrorgate", "./mirrorgate", "--seed", "1", "--new-game", "Тест", nullptr); });
    ASSERT_TRUE(WaitFor([&] { return (window_ = FindWindow(DefaultRootWindow(x_))) != 0; })) << "no game window";
  }

  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    if (x_) XCloseDisplay(x_);  // before the server goes, or Xlib ends the test
    for (pid_t pid : {game_, manager_, server_})
      if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
  }

  // Xvfb picks a free display itself and tells its number, so tests never meet.
  std::string StartServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const std::string fd = std::to_string(pipeFds[1]);
    server_ = Spawn(nullptr, [&] {
      close(pipeFds[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr);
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

  bool ManagerRunning() {
    const Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x_, DefaultRootWindow(x_), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success && count == 1;
    if (data) XFree(data);
    return found;
  }

  Window FindWindow(Window parent) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x_, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(x_, children[i], &name) && name) found = std::strcmp(name, "Mirrorgate") == 0 ? children[i] : 0;
      if (name) XFree(name);
      if (!found) found = FindWindow(children[i]);
    }
    if (children) XFree(children);
    return found;
  }

  Area Size() {
    XWindowAttributes a;
    XGetWindowAttributes(x_, window_, &a);
    return {0, 0, a.width, a.height};
  }

  // The black console (nothing drawn yet) within the window: the black rectangle from
  // the first black pixel (the caption of the button under it is black too, apart).
  Area Picture() {
    const Area size = Size();
    XImage* image = XGetImage(x_, window_, 0, 0, size.right, size.bottom, AllPlanes, ZPixmap);
    if (!image) return {};
    auto black = [&](int x, int y) { return (XGetPixel(image, x, y) & 0xFFFFFF) == kBlack; };
    Area area;
    for (int y = 0; y < size.bottom && area.right == 0; ++y)
      for (int x = 0; x < size.right; ++x)
        if (black(x, y)) {
          area = {x, y, x + 1, y + 1};
          break;
        }
    while (area.right > 0 && area.right < size.right && black(area.right, area.top)) ++area.right;
    while (area.right > 0 && area.bottom < size.bottom && black(area.left, area.bottom)) ++area.bottom;
    XDestroyImage(image);
    return area;
  }

  // The picture fills the width or the height (the button row under it counted, as in the
  // original window of 802 x 687), in its 802 : 649 proportions, centred.
  bool PictureFills() {
    const Area w = Size(), p = Picture();
    const double scale = std::min(w.right / 802.0, w.bottom / 687.0);
    const int width = p.right - p.left, height = p.bottom - p.top;
    const int areaHeight = static_cast<int>(687 * scale + 0.5);
    return std::abs(width - static_cast<int>(802 * scale + 0.5)) <= 1 &&
           std::abs(height - static_cast<int>(649 * scale + 0.5)) <= 1 &&
           std::abs(p.left - (w.right - width) / 2) <= 1 && std::abs(p.top - (w.bottom - areaHeight) / 2) <= 1;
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

  void PressKey(const char* key) {
    const std::string command = "xdotool windowfocus --sync " + std::to_string(window_) + " key " + key;
    ASSERT_EQ(std::system(command.c_str()), 0) << "no xdotool (install xdotool)";
  }

  int ExitCode() {
    int status = -1;
    const bool ended = WaitFor([&] { return waitpid(game_, &status, WNOHANG) == game_; });
    game_ = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The screen of a headless start in the game's folder that loads the hero's save.
  std::string LoadedScreen() {
    const std::string command = "cd '" + folder_.string() + "' && ./mirrorgate --headless --load Тест --screen-dump s.txt";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream file(folder_ / "s.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  Display* x_ = nullptr;
  Window window_ = 0;
  pid_t server_ = 0, manager_ = 0, game_ = 0;
};

TEST_F(GameWindow, FillsEverySizeAndClosesCleanly) {
  // Opened as large as fits the screen, title bar included: about 1.5 times the original.
  ASSERT_TRUE(WaitFor([&] { return PictureFills(); }));
  const Area opened = Size();
  EXPECT_GE(opened.right, 802 * 14 / 10);
  EXPECT_LE(opened.bottom, kScreenHeight - 30);

  XResizeWindow(x_, window_, 1000, 1000);
  XFlush(x_);
  EXPECT_TRUE(WaitFor([&] { return Size().right == 1000 && PictureFills(); })) << "resized";

  Message("_NET_WM_STATE", 1, XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_VERT", False),
          XInternAtom(x_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  EXPECT_TRUE(WaitFor([&] { return Size().right == kScreenWidth && PictureFills(); })) << "maximised";

  PressKey("F11");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom == kScreenHeight && PictureFills(); })) << "full screen";
  const Area full = Picture();
  EXPECT_EQ(full.bottom - full.top, 1020);
  PressKey("alt+Return");
  EXPECT_TRUE(WaitFor([&] { return Size().bottom < kScreenHeight && PictureFills(); })) << "full screen left";

  // Start, a step down-right, then close the window while the game waits for a key: the
  // next start finds the hero where he stood.
  PressKey("Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  PressKey("KP_Next");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Close();
  EXPECT_EQ(ExitCode(), 0);
  const std::string screen = LoadedScreen();
  ASSERT_FALSE(screen.empty()) << "the save did not load";
  std::istringstream lines(screen);
  std::string row;
  for (int i = 1; i <= 4 && std::getline(lines, row); ++i) EXPECT_EQ(row.find('@') != std::string::npos, i == 4) << i;
}

}  // namespace
