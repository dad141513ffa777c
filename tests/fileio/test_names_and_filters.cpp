// The pure parts of the map file dialogs: path repair, proposed names, the filter list.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/GlyndoraApp.h"
#include "doc/FilterList.h"
#include "doc/MapFileNames.h"
#include "platform/docview/CDocTemplate.h"

using namespace std::string_literals;

namespace {

// name only labels a failure. in and out are std::string and compared byte for byte, so the row
// with invalid UTF-8 needs no decoding.
struct PathCase {
  const char* name;
  std::string in;
  std::string out;
};

// The rows fix the repair's limits: a colon at index 1, backslashes at 2 and 3, and at least one
// character after them. It is a single removal, not a collapse, so three backslashes become two
// and a doubled one further along stays.
TEST(RepairChosenPath, DropsOnlyTheSecondBackslashAfterADriveLetter) {
  const PathCase cases[] = {
      {"root of a drive, doubled", "C:\\\\a.map", "C:\\a.map"},
      {"three after the drive loses the one at index 3", "C:\\\\\\a.map", "C:\\\\a.map"},
      {"exactly four characters", "C:\\\\", "C:\\\\"},
      {"five characters", "C:\\\\x", "C:\\x"},
      {"single backslash in a root", "C:\\a.map", "C:\\a.map"},
      {"doubled after a directory", "C:\\maps\\\\a.map", "C:\\maps\\\\a.map"},
      {"network path", "\\\\server\\share\\a.map", "\\\\server\\share\\a.map"},
      {"pattern not at index 1", "AB:\\\\a.map", "AB:\\\\a.map"},
      {"pattern later than the first occurrence", "x/C:\\\\a", "x/C:\\\\a"},
      {"a Unix path", "/home/me/maps/a.map", "/home/me/maps/a.map"},
      {"empty", "", ""},
      {"bytes that are not UTF-8 pass through", "D:\\\\\xe9\xff.map", "D:\\\xe9\xff.map"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(RepairChosenPath(c.in), c.out) << c.name;
}

struct NameCase {
  const char* name;
  std::string title;
  std::string ext;
  std::string proposed;
};

// The earliest cut character in the title wins, whichever of the six it is: "ab#c d" stops at
// index 2, giving "ab". A cut at index 0 leaves the bare extension.
TEST(ProposedSaveName, CutsTheTitleAtTheFirstOfSixCharactersThenAddsTheExtension) {
  // Longer than the classic 260-character Windows path limit, so cutting to a buffer of that size
  // would show.
  const std::string longTitle(300, 'm');
  const NameCase cases[] = {
      {"plain", "Map1", ".map", "Map1.map"},      {"space", "Map 2", ".map", "Map.map"},
      {"leading hash", "#Map3", ".map", ".map"},  {"percent", "a%b", ".map", "a.map"},
      {"semicolon", "a;b c", ".map", "a.map"},    {"slash", "dir/x", ".map", "dir.map"},
      {"backslash", "dir\\x", ".map", "dir.map"}, {"first of several wins", "ab#c d", ".map", "ab.map"},
      {"no extension", "Map1", "", "Map1"},       {"a long title is kept whole", longTitle, ".map", longTitle + ".map"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ProposedSaveName(c.title, c.ext), c.proposed) << c.name;
}

TEST(FilterList, MapPairIsTheDefaultAndAllFilesEndsTheList) {
  testing_support::AppFixture fx;
  CDocTemplate* mapTemplate = fx.App().GetMapTemplate();
  ASSERT_NE(mapTemplate, nullptr);

  // A template of no file type (no document strings) adds nothing and sets no default.
  CMultiDocTemplate noStrings(1, nullptr, nullptr, nullptr);

  struct Case {
    const char* name;
    std::vector<CDocTemplate*> templates;
    // Label and pattern each end in a NUL. The s suffix keeps those NULs in the length; a plain
    // literal would stop at the first.
    std::string filter;
    // Counts label and pattern pairs, All Files included: one map template gives 2.
    DWORD count;
    // Counted from 1; 0 goes with no default.
    DWORD filterIndex;
    const char* defExt;
  } cases[] = {
      {"the map template", {mapTemplate}, "MAP Files (*.map)\0*.map\0All Files (*.*)\0*.*\0"s, 2, 1, "map"},
      {"only the first template sets the default",
       {mapTemplate, mapTemplate},
       "MAP Files (*.map)\0*.map\0MAP Files (*.map)\0*.map\0All Files (*.*)\0*.*\0"s,
       3,
       1,
       "map"},
      {"a first template without strings means no default",
       {&noStrings, mapTemplate},
       "MAP Files (*.map)\0*.map\0All Files (*.*)\0*.*\0"s,
       2,
       0,
       nullptr},
  };
  for (const Case& c : cases) {
    OPENFILENAME ofn;
    std::string filter;
    // Must outlive the checks below, because lpstrDefExt points into this string.
    std::string defaultExt;
    bool first = true;
    for (CDocTemplate* t : c.templates) {
      // Only the first template is handed the holder. In the last case noStrings uses up that
      // turn, so mapTemplate gets nullptr and adds its pair without becoming the default.
      AppendFilterSuffix(filter, ofn, t, first ? &defaultExt : nullptr);
      first = false;
    }
    CloseFilterList(filter, ofn);
    EXPECT_EQ(filter, c.filter) << c.name;
    EXPECT_EQ(ofn.nMaxCustFilter, c.count) << c.name;
    EXPECT_EQ(ofn.nFilterIndex, c.filterIndex) << c.name;
    if (c.defExt == nullptr) {
      EXPECT_EQ(ofn.lpstrDefExt, nullptr) << c.name;
    } else {
      ASSERT_NE(ofn.lpstrDefExt, nullptr) << c.name;
      EXPECT_STREQ(ofn.lpstrDefExt, c.defExt) << c.name;
      // Compares addresses, not text.
      EXPECT_EQ(ofn.lpstrDefExt, defaultExt.c_str()) << c.name << ": the holder is the caller's";
    }
  }
}

}  // namespace
