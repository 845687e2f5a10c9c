// Screen snapshots: file names and titles from the game clock, and the bytes of both files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/snapshots.h"
#include "tests/console_fixture.h"
#include "tests/temp_folder.h"
#include "world/records.h"

namespace {

class Snapshots : public ConsoleTest {
 protected:
  // The fixed clock makes every file name in these tests "Screen 1.2.2286 1_13_59".
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearGameRecords();
    Hero.Year = 2286;
    Hero.Month = 2;
    Hero.Day = 1;
    Hero.Hour = 1;
    Hero.Minute = 13;
    Hero.Second = 59;
    // Black text on a cleared screen leaves every cell a blank of one colour, which the HTML tests
    // rely on for rows with no colour tags.
    TextColor(kBlack);
    ClrScr();  // every cell a black blank
  }
  // Binary mode keeps the CR LF pairs that Lines checks for.
  static std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The lines of a file without their CR LF.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // A trailing CR LF adds no empty last line: "a\r\nb\r\n" gives {"a", "b"}; text left after the
    // last CR LF fails the test and is dropped.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "a line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // Each blank cell becomes one "&nbsp;" in the page.
  static std::string Nbsp(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "&nbsp;";
    return text;
  }
  TempFolder folder_{"snapshots"};
};

TEST_F(Snapshots, NamesAndTitleFollowTheGameClock) {
  // The file name leaves hour, minute and second unpadded (1_13_59, later 23_5_0), while the title
  // pads them (01:13.59).
  EXPECT_EQ(SnapshotFileName("html"), "Screen 1.2.2286 1_13_59.html");
  EXPECT_EQ(SnapshotFileName("txt"), "Screen 1.2.2286 1_13_59.txt");
  EXPECT_EQ(cp1251::ToUtf8(SnapshotTitle()), "Game screenshot (1 февраля 2286  01:13.59)");
  Hero.Day = 31;
  Hero.Month = 12;
  Hero.Hour = 23;
  Hero.Minute = 5;
  Hero.Second = 0;
  EXPECT_EQ(SnapshotFileName("txt"), "Screen 31.12.2286 23_5_0.txt");
  EXPECT_EQ(cp1251::ToUtf8(SnapshotTitle()), "Game screenshot (31 декаря 2286  23:05.00)");
}

TEST_F(Snapshots, TextFileHoldsTheTitleAndFiftyEightRowsOfAHundred) {
  GotoXY(1, 1);
  ConWrite("Ёж <&>"_cp);
  // The cell in the last column of row 58 is zeroed; it still comes out as a space.
  ScreenChars[99][57] = 0;  // a cell never written: a blank
  // Row 59 lies below the 58 rows a snapshot saves.
  GotoXY(1, 59);
  ConWrite("not in the picture");
  SaveTextSnapshot();
  const std::string bytes = Slurp("Screen 1.2.2286 1_13_59.txt");
  EXPECT_EQ(bytes, TextSnapshotText());
  const std::vector<std::string> lines = Lines(bytes);
  // 60 lines: the title, an empty line and 58 rows.
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], SnapshotTitle());
  EXPECT_EQ(lines[1], "");
  // The two letters take one byte each in code page 1251, so six bytes are followed by 94 spaces
  // of padding up to 100.
  EXPECT_EQ(lines[2], "\xA8\xE6 <&>" + std::string(94, ' '));  // code page 1251 bytes
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], std::string(100, ' ')) << i;
}

TEST_F(Snapshots, HtmlPageFrameAndRowsOfOneColour) {
  SaveHtmlSnapshot();
  const std::string bytes = Slurp("Screen 1.2.2286 1_13_59.html");
  EXPECT_EQ(bytes, HtmlSnapshotText());
  const std::vector<std::string> lines = Lines(bytes);
  // Eight lines before the rows and three after them.
  ASSERT_EQ(lines.size(), 11u + 58u);
  EXPECT_EQ(lines[0], "<HTML>");
  EXPECT_EQ(lines[1], "  <head>");
  EXPECT_EQ(lines[2], "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
  EXPECT_EQ(lines[3], "    <title>");
  EXPECT_EQ(lines[4], SnapshotTitle() + "    </title>");
  EXPECT_EQ(lines[5], "  </head>");
  EXPECT_EQ(lines[6], "  <body bgcolor=\"black\"><font name=\"Lucida Console\" size=\"3\">");
  EXPECT_EQ(lines[7], "<TT>");
  // All black: no colour tag anywhere, every cell a non-breaking space.
  for (int row = 0; row < 58; ++row) EXPECT_EQ(lines[8 + static_cast<std::size_t>(row)], Nbsp(100) + "<br>") << row;
  EXPECT_EQ(lines[66], "</TT>");
  EXPECT_EQ(lines[67], "  </font></body>");
  EXPECT_EQ(lines[68], "</HTML>");
}

TEST_F(Snapshots, HtmlColourTagsAndEscapes) {
  ConPutCharColor(4, 1, '<', kWhite);
  ConPutCharColor(5, 1, 'A', kWhite);
  ConPutCharColor(6, 1, '&', kBrown);
  ConPutCharColor(7, 1, '>', 0x123456);  // a colour the page has no name for
  const std::vector<std::string> lines = Lines(HtmlSnapshotText());
  // Three black blanks open no tag; each change of colour closes the current font and opens the
  // next; '<', '&' and '>' are escaped; the unnamed colour gets an empty attribute; 93 black cells
  // finish the row.
  EXPECT_EQ(lines[8], Nbsp(3) + "</font><font color=\"#FFFFFF\">&lt;A</font><font color=\"#804000\">&amp;" +
                          "</font><font color=\"\">&gt;</font><font color=\"#000000\">" + Nbsp(93) + "<br>");
  // The colour carries across the row break, so row 2 starts in the black left open by row 1.
  EXPECT_EQ(lines[9], Nbsp(100) + "<br>");  // the same colour goes on: no tag

  // A coloured first cell opens the page's first tag without closing anything.
  ConPutCharColor(1, 1, 'x', kGreen);
  // 23 characters cover the opening tag and the 'x'.
  EXPECT_EQ(Lines(HtmlSnapshotText())[8].substr(0, 23), "<font color=\"#00FF00\">x");
}

TEST_F(Snapshots, AFileThatCannotBeWrittenSaysWhich) {
  // A folder with the snapshot's name makes writing the file fail.
  std::filesystem::create_directory("Screen 1.2.2286 1_13_59.txt");
  try {
    SaveTextSnapshot();
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("Screen 1.2.2286 1_13_59.txt"), std::string::npos) << error.what();
  }
}

}  // namespace
