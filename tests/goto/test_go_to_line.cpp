// Go To Line through the program's route: whole lines selected, line ends included.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <iterator>
#include <ostream>

#include "Fixtures.h"
#include "GoToDriver.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace {

using goto_test::MapSession;
using goto_test::Route;

const std::string kLongLine(2000, 'x');
const std::string kText = "line0\r\n" + kLongLine + "\r\nline2\r\nlast";

struct LineCase {
  const char* name;
  const char* input;
  bool paste;
  Route route;
  const char* status;
  long start;            // -1: nothing selected
  std::string selected;  // the bytes selected
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const LineCase kLineCases[] = {
    {"FirstLineWithItsLineEnd", "0", false, Route::Command, "Line 0", 0, "line0\r\n"},
    {"LongLineWhole", "1", false, Route::Key, "Line 1", 7, kLongLine + "\r\n"},
    {"MiddleLine", "2", false, Route::Command, "Line 2", 2009, "line2\r\n"},
    {"LastLineRunsToTheEnd", "3", false, Route::Key, "Line 3", 2016, "last"},
    {"LineCountSelectsNothing", "4", false, Route::Command, "Line 4", -1, ""},
    {"FarBeyondSelectsNothing", "99999", false, Route::Command, "Line 99999", -1, ""},
    {"LargestNumber", "2147483647", false, Route::Key, "Line 2147483647", -1, ""},
    {"PastedNegativeMeansFirstLine", "-5", true, Route::Command, "Line 0", 0, "line0\r\n"},
    {"TypedMinusIsFiltered", "-2", false, Route::Command, "Line 2", 2009, "line2\r\n"},
    {"PastedWithSpaces", " 2 ", true, Route::Command, "Line 2", 2009, "line2\r\n"},
};

class GoToLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(GoToLine, SelectsTheWholeLineOrNothing) {
  const LineCase& c = GetParam();
  MapSession map(kText);
  ASSERT_TRUE(map.Ready());
  // Starts from a selection that no case expects, so a command that leaves the selection alone
  // fails, also where nothing should be selected.
  map.Edit().SetSel(3, 5);
  // Drops the texts reported while the map opened, so that the list compared below holds only what
  // the command reports.
  map.App().TakeStatusTexts();

  goto_test::OpenState opened = goto_test::RunGoToLine(map, c.input, c.paste, c.route);
  ASSERT_TRUE(opened.seen);

  EXPECT_TRUE(map.Boxes().empty());
  // Exactly one text is allowed: a repeated or intermediate report fails even when the last one is
  // right.
  EXPECT_EQ(map.App().TakeStatusTexts(), std::vector<std::string>{c.status});
  EXPECT_EQ(map.App().StatusText(), c.status);
  EXPECT_EQ(map.Text(), kText);
  if (c.start >= 0) {
    EXPECT_EQ(map.SelStart(), c.start);
    EXPECT_EQ(map.SelText(), c.selected);
  } else {
    EXPECT_EQ(map.SelStart(), map.SelEnd()) << "selected: " << map.SelText();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Real maps with LF and CR LF line ends, one without a final line end: the selection is
// the line's bytes as they stand in the file.
struct RealLineCase {
  const char* name;
  const char* file;
  int line;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const RealLineCase& c, std::ostream* os) { *os << c.name; }

// The line numbers count from 0, so 938 is the file's 939th line.
const RealLineCase kRealLineCases[] = {
    {"LfFirstLine", "odd/rbd_comm1_extra_ents.map", 0},
    {"LastLineWithoutLineEnd", "odd/rbd_comm1_extra_ents.map", 938},
    {"CrLfLine", "q3/gtk_ttq3dm3.map", 583},
    {"EmptyLineAfterFinalLineEnd", "q3/gtk_ttq3dm3.map", 1099},
};

std::string FileLine(const std::string& bytes, int line) {
  std::size_t begin = 0;
  for (int i = 0; i < line; ++i) {
    begin = bytes.find('\n', begin);
    if (begin == std::string::npos) return {};
    ++begin;
  }
  std::size_t end = bytes.find('\n', begin);
  // The last line may have no LF; npos is then passed on as it is, because npos + 1 would wrap to
  // 0.
  return bytes.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
}

class GoToLineRealMap : public ::testing::TestWithParam<RealLineCase> {};

TEST_P(GoToLineRealMap, SelectsTheFileLine) {
  const RealLineCase& c = GetParam();
  const std::string path = testing_support::MapFile(c.file);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An unreadable file also gives no bytes, and FileLine would then return an empty string that an
  // empty selection matches.
  ASSERT_FALSE(bytes.empty()) << path;
  MapSession map(MapSession::FromFile{path});
  ASSERT_TRUE(map.Ready());
  ASSERT_TRUE(goto_test::RunGoToLine(map, QString::number(c.line)).seen);
  EXPECT_EQ(map.SelText(), FileLine(bytes, c.line));
  EXPECT_EQ(map.App().StatusText(), "Line " + std::to_string(c.line));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToLineRealMap, ::testing::ValuesIn(kRealLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
