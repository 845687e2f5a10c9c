/*
 * Plays a scripted console scene that runs through a failed login, a guest login, a look around
 * the file tree, a planted program, a bruteforce and an admin login, and ends by starting the
 * game. TerminalIntro calls the steps in a fixed order, and every step writes through TermShow,
 * TermShowLine and TermType, which cut text off at a fixed column and wait through TermPause.
 * TerminalAnimation is the one shared switch: TermPause clears it on the first key it sees, after
 * which pauses return at once and Repaint no longer refreshes the screen, so the rest of the scene
 * is written without delay. Random supplies the varying lengths, the hash and the password shown.
 */
#include "story/terminal_scene.h"

#include <string>

#include "console/console.h"
#include "console/cp1251.h"
#include "story/inside_frame.h"
#include "ui/messages.h"
#include "world/random.h"

// TermPause clears it on a key press; while it is false, pauses return at once, Repaint skips the
// refresh, EraseTyped stops waiting and BruteForce stops after the round it is in.
bool TerminalAnimation = true;

namespace {

// Text stops short of the frame on the right.
constexpr int kLastTextColumn = 99;
// TermPause waits in steps of this many milliseconds, so a key is noticed within one step; the
// remainder of a pause is dropped, so a 2000 ms pause is 40 steps and a 30 ms pause is none at
// all.
constexpr int kPauseStep = 50;
// The logo's 14 lines are drawn one row each from row 3, so they occupy rows 3 to 16 starting at
// column 51.
constexpr int kLogoColumn = 51, kLogoRow = 3;

constexpr std::string_view kAccount = "lanternox5318";
constexpr std::string_view kGuestPrompt = "Guest: /home/ > ";
constexpr std::string_view kMailPrompt = "Guest: /home/public/mail/inbox/mailfiles/ > ";
constexpr std::string_view kWelcome = "Welcome to INC mainframe, dear Guest!";
constexpr std::string_view kLoginPrompt = "Please type your login: ";
constexpr std::string_view kPasswordPrompt = "Please type your password: ";
constexpr std::string_view kLoggedIn = "Login succesful!";
constexpr std::string_view kExploitBanner = "INC OS eXploit coded by QW1BBL3";
// The keyboard rows as the bruteforcer walks them: top row left to right, middle row
// right to left, bottom row left to right; then the digits; then the same in lower case.
constexpr std::string_view kBruteAlphabet = "QWERTYUIOPLKJHGFDSAZXCVBNM1234567890qwertyuioplkjhgfdsazxcvbnm";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Every guess is padded with blanks to this width so that, printed over an earlier and longer
// guess on the same row, it covers all of it.
constexpr int kCandidateWidth = 16;

// clang-format off
constexpr std::string_view kLogo[] = {
    "+=============================================+",
    "[                                             ]",
    "[  $$$$$$$$$$   $$$        $$      $$$$$$$$$  ]",
    "[  |$$$$$$$$|   $$$$       $$     $$$$$$$$    ]",
    "[      $$       $$ $$      $$    $$$          ]",
    "[      $$       $$  $$     $$    $$           ]",
    "[      $$       $$   $$    $$    $$           ]",
    "[      $$       $$    $$   $$    $$           ]",
    "[      $$       $$     $$  $$    $$           ]",
    "[      $$       $$      $$ $$    $$$          ]",
    "[  |$$$$$$$$|   $$       $$$$     $$$$$$$$    ]",
    "[  $$$$$$$$$$   $$        $$$      $$$$$$$$$  ]",
    "[                                             ]",
    "+=============================================+",
};
// clang-format on

// One character at the cursor, unless the row is full.
void PutTermChar(char ch) {
  // Past kLastTextColumn the character is not written, but the cursor still moves one to the
  // right, so a long line is cut off at the frame rather than wrapping onto the next row.
  if (WhereX() <= kLastTextColumn) ConWrite(std::string_view(&ch, 1));
  else GotoXY(WhereX() + 1, WhereY());
}

// Every new row starts at column 2, the column TerminalIntro starts the scene at.
void NextTermRow() { GotoXY(2, WhereY() + 1); }

void Repaint() {
  if (TerminalAnimation) RefreshScreen();
}

// Each character is drawn from alphabet on its own, so repeats are possible; a length of 0 gives
// an empty string.
std::string RandomText(std::string_view alphabet, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += alphabet[static_cast<std::size_t>(Random(static_cast<int>(alphabet.size())))];
  return text;
}

void DrawLogo() {
  TextColor(kDarkGrey);
  int row = kLogoRow;
  for (std::string_view line : kLogo) {
    GotoXY(kLogoColumn, row++);
    ConWrite(line);
  }
}

// Light grey is restored afterwards because the other steps write ordinary text in it.
void ShowLineIn(std::int32_t colour, std::string_view line) {
  TextColor(colour);
  TermShowLine(line);
  TextColor(kLightGrey);
}

// The number of stars comes from TerminalIntro and has nothing to do with the password found
// later.
void FailedLogin(const std::string& mask) {
  TermPause(500);
  TermShowLine(kWelcome);
  TermPause(500);
  TermShow(kLoginPrompt);
  TermPause(2000);
  TermType(kAccount);
  TermShow(kPasswordPrompt);
  TermPause(1500);
  TermType(mask);
  TermPause(300);
  ShowLineIn(kLightRed, "Error during login procedure: invalid password");
  TermPause(500);
}

// Half the account typed, thought better of, and rubbed out again.
void EraseTyped(int count) {
  // Each step moves back one column, blanks it and moves back again, leaving the cursor on the
  // blanked place; for a count of 5 it ends five columns left of where it started.
  for (int i = 0; i < count; ++i) {
    GotoXY(WhereX() - 1, WhereY());
    ConWrite(" ");
    GotoXY(WhereX() - 1, WhereY());
    if (TerminalAnimation) {
      RefreshScreen();
      TermPause(150);
    }
  }
}

void GuestLogin() {
  TermShow(kLoginPrompt);
  const int column = WhereX(), row = WhereY();
  TermPause(2500);
  const std::string_view half = kAccount.substr(0, 5);
  TermType(half);
  // TermType has already moved to the next row, so the cursor is put back on the prompt row just
  // after the five typed letters; only from there can EraseTyped erase them, and "guest" is then
  // typed in their place.
  GotoXY(column + static_cast<int>(half.size()), row);
  EraseTyped(static_cast<int>(half.size()));
  TermPause(300);
  TermType("guest");
  TermShow(kPasswordPrompt);
  TermPause(500);
  TermType("*****");
  TermPause(300);
  ShowLineIn(kGreen, kLoggedIn);
}

void ShowLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) TermShowLine(line);
}

void LookAround() {
  TermShow(kGuestPrompt);
  TermPause(1000);
  TermType("cd ..");
  TermPause(100);
  TermShowLine("ERROR: You don`t have permission");
  TermPause(150);
  TermShow(kGuestPrompt);
  TermPause(2000);
  TermType("ls");
  TermPause(100);
  ShowLines({"List of files in /home/", "  ..", "  accessories/", "  bin/", "  config/", "  console/", "  public/",
             "  temp/", "  work/", "  .config", "  .console", "  history_5327376.log"});
  TermShow(kGuestPrompt);
  TermPause(3500);
  TermType("cd public/mail/inbox/mailfiles");
  TermShow(kMailPrompt);
  TermPause(1000);
  TermType("ls");
  ShowLines({"List of files in /home/public/mail/inbox/mailfiles/", "  ..", "  Advert.proj", "  MySexyPhoto.jpg",
             "  Shedule.lst"});
}

std::string PlantExploit() {
  TermShow(kMailPrompt);
  TermPause(2500);
  TermType("rename \"MySexyPhoto.jpg\" \"Vaxguard\"");
  TermShow(kMailPrompt);
  TermPause(500);
  TermType("start Vaxguard");
  TermPause(700);
  TermShowLine(kExploitBanner);
  TermPause(150);
  TermShow("Started successfully. Input user login: ");
  TermPause(2000);
  TermType(kAccount);
  TermShow("Searching for password hash: ");
  for (int dots = Random(7) + 7; dots > 0; --dots) {
    TermShow(".");
    TermPause(300);
  }
  TermShowLine(" Found!");
  // The hash is returned so that BruteForce types the same 32 digits back in.
  const std::string hash = RandomText(kHexDigits, 32);
  TermShowLine(hash);
  TermPause(100);
  return hash;
}

std::string Candidate() {
  std::string candidate = RandomText(kBruteAlphabet, Random(10) + 5);
  // resize pads with blanks up to kCandidateWidth; Masked later relies on the first blank to count
  // the letters.
  candidate.resize(kCandidateWidth, ' ');
  return candidate;
}

// Returns the password found, with its padding.
std::string BruteForce(const std::string& hash) {
  TermShow(kMailPrompt);
  TermPause(1500);
  TermType("start Vaxguard \\brute");
  TermPause(700);
  TermShowLine(kExploitBanner);
  TermPause(150);
  TermShowLine("Integrated bruteforcer started.");
  TermShow("Input hash value: ");
  TermPause(1000);
  TermType(hash);
  std::string candidate;
  // Once the player has pressed a key, the round on screen is the one that worked.
  for (int rounds = Random(100) + 100; rounds > 0; --rounds) {
    // Each round returns to column 2 of the same row, so the rounds overwrite one another instead
    // of scrolling.
    GotoXY(2, WhereY());
    candidate = Candidate();
    TermShow("Working in progress... Checking " + candidate);
    TermPause(50);
    // After a key press TermPause has cleared TerminalAnimation, so the loop ends here and the
    // guess on screen is the one declared correct.
    if (!TerminalAnimation) break;
  }
  TermPause(500);
  TermShowLine("");
  // The padding blanks are kept, so they stand between the letters and the colon.
  TermShowLine(candidate + ": correct password!");
  TermShow(kMailPrompt);
  TermPause(2000);
  TermType("logout");
  TermShowLine("");
  TermPause(500);
  return candidate;
}

// The password as a login form shows it: one star a letter, and the blank after them.
std::string Masked(const std::string& candidate) {
  // The first blank marks the end of the letters: for "Ab3xY" padded to 16, letters is 5 and the
  // result is "***** ".
  const std::size_t letters = candidate.find(' ');
  return std::string(letters, '*') + " ";
}

void AdminLogin(const std::string& candidate) {
  TermShowLine(kWelcome);
  TermPause(500);
  TermShow(kLoginPrompt);
  TermPause(1000);
  TermType(kAccount);
  TermPause(150);
  TermShow(kPasswordPrompt);
  TermPause(300);
  TermType(Masked(candidate));
  TermPause(300);
  ShowLineIn(kGreen, kLoggedIn);
}

void StartTheGame() {
  TermShow("INC Admin: /home/ > ");
  TermPause(1500);
  TermType("cd ..");
  TermShow("INC Admin: /users/ > ");
  TermPause(500);
  TermType("cd ..");
  TermShow("INC Admin: / > ");
  TermPause(1000);
  TermType("ls");
  ShowLines({"List of files in /", "  games/", "  logs/", "  users/"});
  TermShow("INC Admin: / > ");
  TermPause(1500);
  TermType("cd games/mirrorgate");
  TermShow("INC Admin: /games/mirrorgate/ > ");
  TermPause(500);
  TermType("start Mirrorgate.exe");
  TermPause(500);
}

}  // namespace

void TermPause(int milliseconds) {
  if (!TerminalAnimation) return;
  for (int step = 0; step < milliseconds / kPauseStep; ++step) {
    // The flag stays off for the rest of the program, so every later pause, in this scene or
    // outside it, returns at once.
    if (KeyPressed()) {
      TerminalAnimation = false;
      return;
    }
    Delay(kPauseStep);
  }
}

// The whole text is written before one refresh, where TermType refreshes after every character.
void TermShow(std::string_view text) {
  for (char ch : text) PutTermChar(ch);
  Repaint();
}

void TermShowLine(std::string_view text) {
  TermShow(text);
  NextTermRow();
}

// Typed text is white with a random pause after each character, and always finishes its row before
// light grey is restored.
void TermType(std::string_view text) {
  TextColor(kWhite);
  for (char ch : text) {
    PutTermChar(ch);
    Repaint();
    TermPause(Random(300) + 100);
  }
  NextTermRow();
  TextColor(kLightGrey);
}

void TerminalIntro() {
  ClearInsideFrame();
  // The hint appears only while the scene still animates, so after an earlier key press it is not
  // shown.
  if (TerminalAnimation) KeyHint("Любая клавиша - показать всё сразу"_cp);
  DrawLogo();
  TextColor(kLightGrey);
  GotoXY(2, 2);
  Repaint();
  const std::string mask(static_cast<std::size_t>(Random(8) + 5), '*');
  FailedLogin(mask);
  GuestLogin();
  LookAround();
  // The hash from PlantExploit feeds BruteForce, whose password feeds AdminLogin, so the admin
  // login shows one star for each letter of the password found.
  const std::string candidate = BruteForce(PlantExploit());
  AdminLogin(candidate);
  StartTheGame();
}
