// Go To Brush through the program's route: the dialog, the search and what the user sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <ostream>

#include "Fixtures.h"
#include "GoToDriver.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace {

using goto_test::BrushEntry;
using goto_test::MapSession;
using goto_test::Route;

// A numbered map edited by hand afterwards: blocks moved, comments retyped. Longer
// numbers and wrongly cased comments stand before the ones searched for.
const char kEditedAnnotations[] = R"({ // [QZ] Entity 12
"classname" "info_null"
}
{ // [QZ] Entity 10
"classname" "info_null" // [QZ] Entity 1b
}
{ // [QZ] Entity 1
"classname" "func_group"
{ // [QZ] Brush 3-10
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
{ // [QZ] Brush 3-1 
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
}
{ // [qz] Entity 2
}
{ // [QZ] entity 4
}
{ // [QZ] BRUSH 3-2
}
)";

// A map before numbering: a world entity with two brushes, one more entity with one.
const char kPlainMap[] = R"(// entity 0
{
"classname" "worldspawn"
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1
}
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) {WATER 0 0 0 1 1
}
}
{
"classname" "func_group"
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
}
)";

// How a case's map is prepared. EditedAnnotations is opened with its hand-edited comments as they
// stand; the other two start from kPlainMap and run the numbering command once or twice.
enum class Text { EditedAnnotations, NumberedOnce, NumberedTwice };

// One search and its expected outcome. A null pattern marks a row that must end in the warning;
// line and after are then not read, so their zeros are fillers.
struct FindCase {
  const char* name;
  Text text;
  BrushEntry entry;
  Route route;
  const char* searching;  // the status text before the search
  const char* pattern;    // the text selected; nullptr: not found
  int line;               // the line holding the selection
  // Shows that the match stopped at the end of the number: '\r' where the comment ends its line, a
  // space where something follows it.
  char after;             // the byte after the selection
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

const FindCase kFindCases[] = {
    {"Entity1SkipsEntity12And10AndLetter",
     Text::EditedAnnotations,
     {"1"},
     Route::Command,
     "Searching for Entity 1...",
     "// [QZ] Entity 1",
     6,
     '\r'},
    {"Entity12",
     Text::EditedAnnotations,
     {"12"},
     Route::Key,
     "Searching for Entity 12...",
     "// [QZ] Entity 12",
     0,
     '\r'},
    {"Brush3Dash1SkipsBrush3Dash10",
     Text::EditedAnnotations,
     {"3", true, "1"},
     Route::Command,
     "Searching for Brush 3-1...",
     "// [QZ] Brush 3-1",
     11,
     ' '},
    {"LowerCaseTagNotFound",
     Text::EditedAnnotations,
     {"2"},
     Route::Command,
     "Searching for Entity 2...",
     nullptr,
     0,
     0},
    {"LowerCaseWordNotFound",
     Text::EditedAnnotations,
     {"4"},
     Route::Command,
     "Searching for Entity 4...",
     nullptr,
     0,
     0},
    {"UpperCaseWordNotFound",
     Text::EditedAnnotations,
     {"3", true, "2"},
     Route::Key,
     "Searching for Brush 3-2...",
     nullptr,
     0,
     0},
    {"WorldEntity", Text::NumberedOnce, {""}, Route::Command, "Searching for Entity 0...", "// [QZ] Entity 0", 1, '\r'},
    {"WorldBrush",
     Text::NumberedOnce,
     {"0", true, "1"},
     Route::Key,
     "Searching for Brush 0-1...",
     "// [QZ] Brush 0-1",
     6,
     '\r'},
    {"BrushOfSecondEntity",
     Text::NumberedOnce,
     {"1", true, "0"},
     Route::Command,
     "Searching for Brush 1-0...",
     "// [QZ] Brush 1-0",
     12,
     '\r'},
    {"BoxClearedIgnoresBrush",
     Text::NumberedOnce,
     {"1", false, "5"},
     Route::Command,
     "Searching for Entity 1...",
     "// [QZ] Entity 1",
     10,
     '\r'},
    {"EntityBeyondMap", Text::NumberedOnce, {"2"}, Route::Command, "Searching for Entity 2...", nullptr, 0, 0},
    {"BrushBeyondEntity",
     Text::NumberedOnce,
     {"0", true, "2"},
     Route::Key,
     "Searching for Brush 0-2...",
     nullptr,
     0,
     0},
    {"HugeNumbers",
     Text::NumberedOnce,
     {"2147483647", true, "2147483647"},
     Route::Command,
     "Searching for Brush 2147483647-2147483647...",
     nullptr,
     0,
     0},
    {"EntityAfterSecondRun",
     Text::NumberedTwice,
     {"1"},
     Route::Command,
     "Searching for Entity 1...",
     "// [QZ] Entity 1",
     10,
     ' '},
    {"BrushAfterSecondRun",
     Text::NumberedTwice,
     {"0", true, "1"},
     Route::Key,
     "Searching for Brush 0-1...",
     "// [QZ] Brush 0-1",
     6,
     ' '},
};

// Holds no state: each case opens its own MapSession, so rows can be added or reordered freely.
class GoToBrushFind : public ::testing::TestWithParam<FindCase> {};

// Checks first what a hit and a miss have in common (status texts, cursor, unchanged text), then
// splits on whether the case has a pattern.
TEST_P(GoToBrushFind, SelectsTheFirstWholeCommentOrWarns) {
  const FindCase& c = GetParam();
  MapSession map(goto_test::Crlf(c.text == Text::EditedAnnotations ? kEditedAnnotations : kPlainMap));
  ASSERT_TRUE(map.Ready());
  // For NumberedTwice this condition and the next both hold, so the second run meets the comments
  // of the first.
  if (c.text != Text::EditedAnnotations) map.NumberBrushes();
  if (c.text == Text::NumberedTwice) map.NumberBrushes();
  // A selection that neither outcome may leave behind: a hit selects the comment, a miss ends at
  // offset 0.
  map.Edit().SetSel(3, 8);
  const std::string before = map.Text();
  // Drops the texts gathered while opening and numbering, so the exact list compared below holds
  // only those of the search.
  map.App().TakeStatusTexts();

  goto_test::OpenState opened = goto_test::RunGoToBrush(map, c.entry, c.route);
  ASSERT_TRUE(opened.seen);

  // The same two texts are expected for a miss, so the status bar alone does not tell the outcomes
  // apart.
  EXPECT_EQ(map.App().TakeStatusTexts(), (std::vector<std::string>{c.searching, "Search complete"}));
  EXPECT_EQ(map.App().StatusText(), "Search complete");
  // The wait cursor must be taken off again on both paths.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(map.Text(), before);
  if (c.pattern != nullptr) {
    EXPECT_TRUE(map.Boxes().empty());
    EXPECT_EQ(map.SelText(), c.pattern);
    EXPECT_EQ(map.Edit().LineFromChar(map.SelStart()), c.line) << map.LineText(map.Edit().LineFromChar(map.SelStart()));
    // Guards the index on the next line, which would run past the text if the selection ended at
    // its very end.
    ASSERT_LT(static_cast<std::size_t>(map.SelEnd()), before.size());
    EXPECT_EQ(before[static_cast<std::size_t>(map.SelEnd())], c.after);
  } else {
    ASSERT_EQ(map.Boxes().size(), 1u);
    EXPECT_EQ(map.Boxes()[0].text, "Could not find specified brush or entity.");
    EXPECT_TRUE(map.Boxes()[0].warningIcon);
    // The box carries the cursor state from the moment it was shown; by now the override cursor is
    // gone, as checked above.
    EXPECT_TRUE(map.Boxes()[0].waitCursor) << "the warning shows while the wait cursor is on";
    EXPECT_EQ(map.SelStart(), 0);
    EXPECT_EQ(map.SelEnd(), 0);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores; hence Brush3Dash1 and not 3-1.
INSTANTIATE_TEST_SUITE_P(Cases, GoToBrushFind, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Real maps, numbered by the command: the selection is on the opening brace of the block
// that the map's own comment on the line before names.
struct RealMapCase {
  const char* name;
  const char* file;
  BrushEntry entry;
  Route route;
  const char* pattern;
  // The whole line above the block, as the map file itself has it. It gives a count that does not
  // come from the numbering command.
  const char* lineBefore;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const RealMapCase& c, std::ostream* os) { *os << c.name; }

// Patches and brushes share one count within an entity, and the count restarts with each entity:
// brush 2 of entity 6 in dr_altar.map has "// primitive 2" above it.
const RealMapCase kRealMapCases[] = {
    {"Q3PatchAfterBrushDef",
     "q3/gtk_ttq3dm3.map",
     {"0", true, "48"},
     Route::Command,
     "// [QZ] Brush 0-48",
     "// brush 48"},
    {"Q3PatchAfterPatch", "q3/gtk_ttq3dm3.map", {"0", true, "49"}, Route::Key, "// [QZ] Brush 0-49", "// brush 49"},
    {"Q3BrushDefAfterBrushDef",
     "q3/gtk_ttq3dm3.map",
     {"0", true, "1"},
     Route::Command,
     "// [QZ] Brush 0-1",
     "// brush 1"},
    {"Q3Entity", "q3/gtk_ttq3dm3.map", {"12"}, Route::Command, "// [QZ] Entity 12", "// entity 12"},
    {"D3BrushAfterPatch",
     "d3/dr_simple_brushes.map",
     {"0", true, "5"},
     Route::Key,
     "// [QZ] Brush 0-5",
     "// primitive 5"},
    {"D3Patch", "d3/dr_simple_brushes.map", {"0", true, "4"}, Route::Command, "// [QZ] Brush 0-4", "// primitive 4"},
    {"D3BrushOfLaterEntity",
     "d3/dr_altar.map",
     {"6", true, "2"},
     Route::Command,
     "// [QZ] Brush 6-2",
     "// primitive 2"},
    {"D3Entity", "d3/dr_altar.map", {"7"}, Route::Key, "// [QZ] Entity 7", "// entity 7"},
};

class GoToBrushRealMap : public ::testing::TestWithParam<RealMapCase> {};

// Compares two independent numberings: the comment the command wrote on the brace line and the one
// the map already had on the line before.
TEST_P(GoToBrushRealMap, SelectsTheBlockItself) {
  const RealMapCase& c = GetParam();
  MapSession map(MapSession::FromFile{testing_support::MapFile(c.file)});
  ASSERT_TRUE(map.Ready());
  map.NumberBrushes();
  ASSERT_TRUE(goto_test::RunGoToBrush(map, c.entry, c.route).seen);
  EXPECT_TRUE(map.Boxes().empty());
  // Stops here on a mismatch, since the line checks below are taken from the selection.
  ASSERT_EQ(map.SelText(), c.pattern);
  const int line = map.Edit().LineFromChar(map.SelStart());
  EXPECT_EQ(map.LineText(line - 1), c.lineBefore);
  const std::string selectedLine = map.LineText(line);
  // The first character that is not a space must be the brace. In "{ // [QZ] Brush 0-48" both
  // searches give 0; leading spaces shift both alike, while a leading tab would make them differ.
  EXPECT_EQ(selectedLine.find_first_not_of(' '), selectedLine.find('{')) << selectedLine;
  EXPECT_EQ(map.App().StatusText(), "Search complete");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToBrushRealMap, ::testing::ValuesIn(kRealMapCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
