#include "persist/snapshots.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "console/console.h"
#include "persist/arc.h"
#include "persist/places.h"
#include "world/calendar.h"
#include "world/records.h"

namespace {

// The map and the status area; the two rows below them are not part of the picture.
constexpr int kSnapshotRows = 58;
constexpr std::string_view kLineEnd = "\r\n";

struct THtmlColour {
  std::int32_t console;
  std::string_view code;
};

// The page's colours are the ones the game's texts are drawn in, as a browser names them.
// clang-format off
// Console     Page
constexpr THtmlColour kHtmlColours[] = {
    {kBlack,     "#000000"},
    {kRed,       "#D10111"},
    {kBrown,     "#804000"},
    {kDarkGreen, "#008000"},
    {kYellow,    "#FFFF00"},
    {kGreen,     "#00FF00"},
    {kDarkGrey,  "#808080"},
    {kLightRed,  "#FF0000"},
    {kLightGrey, "#C0C0C0"},
    {kCyan,      "#00F2F2"},
    {kBlue,      "#1205AB"},
    {kMagenta,   "#8080FF"},
    {kLightBlue, "#0000FF"},
    {kPink,      "#FF0080"},
    {kAqua,      "#78BCBC"},
    {kWhite,     "#FFFFFF"},
};
// clang-format on

// A colour the table lacks gets no code: the tag keeps its empty quotes.
std::string_view HtmlColourCode(std::int32_t colour) {
  for (const THtmlColour& row : kHtmlColours)
    if (row.console == colour) return row.code;
  return {};
}

char CellChar(int column, int row) {
  const char ch = ScreenChars[column - 1][row - 1];
  return ch == 0 ? ' ' : ch;  // a cell never written to shows as a blank
}

void AppendHtmlChar(std::string& page, char ch) {
  switch (ch) {
    case ' ': page += "&nbsp;"; break;
    case '<': page += "&lt;"; break;
    case '>': page += "&gt;"; break;
    case '&': page += "&amp;"; break;
    default: page += ch; break;
  }
}

void AppendHtmlRows(std::string& page) {
  std::int32_t previous = kBlack;
  for (int row = 1; row <= kSnapshotRows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) {
      const std::int32_t colour = ScreenColors[column - 1][row - 1];
      if (colour != previous) {
        if (column != 1 || row != 1) page += "</font>";
        page += "<font color=\"";
        page += HtmlColourCode(colour);
        page += "\">";
        previous = colour;
      }
      AppendHtmlChar(page, CellChar(column, row));
    }
    page += "<br>";
    page += kLineEnd;
  }
}

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kLineEnd;
}

std::string WriteSnapshot(std::string_view extension, const std::string& text) {
  const std::string path = SnapshotPath(SnapshotFileName(extension));
  // A folder that cannot be made shows as the file that cannot be written.
  const std::string& folder = CurrentGameFolders().Snapshots;
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  WriteFileAtomically(path, std::vector<char>(text.begin(), text.end()));
  return path;
}

}  // namespace

std::string SnapshotFileName(std::string_view extension) {
  auto n = [](int value) { return std::to_string(value); };
  return "Screen " + n(Hero.Day) + "." + n(Hero.Month) + "." + n(Hero.Year) + " " + n(Hero.Hour) + "_" +
         n(Hero.Minute) + "_" + n(Hero.Second) + "." + std::string(extension);
}

std::string SnapshotTitle() {
  return "Game screenshot (" + std::to_string(Hero.Day) + " " + std::string(MonthName(Hero.Month)) +
         std::to_string(Hero.Year) + "  " + TimeText() + ")";
}

std::string HtmlSnapshotText() {
  std::string page;
  AppendLine(page, "<HTML>");
  AppendLine(page, "  <head>");
  // Without it a browser may read the page's letters in another code page.
  AppendLine(page, "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
  AppendLine(page, "    <title>");
  AppendLine(page, SnapshotTitle() + "    </title>");
  AppendLine(page, "  </head>");
  AppendLine(page, "  <body bgcolor=\"black\"><font name=\"Lucida Console\" size=\"3\">");
  AppendLine(page, "<TT>");
  AppendHtmlRows(page);
  AppendLine(page, "</TT>");
  AppendLine(page, "  </font></body>");
  AppendLine(page, "</HTML>");
  return page;
}

std::string TextSnapshotText() {
  std::string text;
  AppendLine(text, SnapshotTitle());
  AppendLine(text, "");
  for (int row = 1; row <= kSnapshotRows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) text += CellChar(column, row);
    text += kLineEnd;
  }
  return text;
}

std::string SaveHtmlSnapshot() { return WriteSnapshot("html", HtmlSnapshotText()); }

std::string SaveTextSnapshot() { return WriteSnapshot("txt", TextSnapshotText()); }
