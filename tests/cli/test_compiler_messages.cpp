// --locate on the texts that map compilers write, each with the place it
// must give in a small map, or the reason it gives none.
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace {

using namespace cli_test;

// Lines 1 to 27 and an empty 28th, as the rows below count them.
constexpr const char kMap[] =
    "// fixture\n"                                                         // 1
    "{\n"                                                                  // 2  entity 0
    "\"classname\" \"worldspawn\"\n"                                       // 3
    "{\n"                                                                  // 4  brush 0-0
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1\n"                      // 5
    "}\n"                                                                  // 6
    "  {\n"                                                                // 7  brush 0-1
    "  ( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1\n"                    // 8
    "  ( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) FLOOR 0 0 0 1 1\n"                    // 9
    "  }\n"                                                                // 10
    "}\n"                                                                  // 11
    "{\n"                                                                  // 12 entity 1
    "\"classname\" \"info_player_start\"\n"                                // 13
    "\"origin\" \"-88 -64 120\"\n"                                         // 14
    "}\n"                                                                  // 15
    "{\n"                                                                  // 16 entity 2
    "\"classname\" \"func_door\"\n"                                        // 17
    "{\n"                                                                  // 18 brush 2-0
    "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) DOOR 0 0 0 1 1\n"                       // 19
    "}\n"                                                                  // 20
    "}\n"                                                                  // 21
    "{\n"                                                                  // 22 entity 3
    "\"origin\" \"-88 -64 120\"\n"                                         // 23
    "\"classname\" \"info_player_deathmatch\"\n"                           // 24
    "}\n"                                                                  // 25
    "{ // \"classname\" \"info_player_start\"\n"                           // 26 entity 4
    "\"classname\" \"info_player_start\" \"origin\" \"256 0.5 -24\" }\n";  // 27

struct Row {
  const char* compiler;
  const char* text;
  const char* place;    // what follows "MAP:" on standard output, or empty
  const char* missing;  // what follows "MAP: no " on standard error, or empty
};

const Row kRows[] = {
    // q3map2: a leak names the leaking entity, always with brush 0.
    {"q3map2", "Entity 1, Brush 0: Entity leaked", "12:1: Entity 1, Brush 0: Entity leaked", ""},
    {"q3map2", "Entity 0, Brush 1: duplicate plane", "7:3: Entity 0, Brush 1: duplicate plane", ""},
    {"q3map2", "Entity 2 (func_door), Brush 0: origin brush detected",
     "18:1: Entity 2 (func_door), Brush 0: origin brush detected", ""},
    {"q3map2", "Entity 2 (func_door), Brush 3: origin brush detected", "", "Entity 2, Brush 3 (entity 2 has 1 brush)"},
    {"q3map2", "Entity 2 (func_door), Brush 0, Line 19: bad plane",
     "18:1: Entity 2 (func_door), Brush 0, Line 19: bad plane", ""},
    {"q3map2", "entity#1 misc_model without a model key", "12:1: entity#1 misc_model without a model key", ""},
    {"q3map2", "Entity 7 (light) has no origin", "", "Entity 7 (the map has 5 entities)"},
    // Lines of other files are not the map's.
    {"q3map2", "ParseShaderFile(): scripts/base.shader, line 12: unknown token", "", ""},
    {"q3map2", "WARNING: scripts/x.shader : line 12 : unknown surfaceparm", "", ""},
    {"q3map2", "------- entity 0x55d0c0 -------", "", ""},
    // ericw-tools qbsp names lines, and the entity and brush that hold them.
    {"qbsp", "WARNING: fixture.map[line 9]: Brush with duplicate plane",
     "9:1: WARNING: fixture.map[line 9]: Brush with duplicate plane (Entity 0, Brush 1)", ""},
    {"qbsp", "maps/src/FIXTURE.MAP[line 7]: brush with no faces",
     "7:1: maps/src/FIXTURE.MAP[line 7]: brush with no faces (Entity 0, Brush 1)", ""},
    {"qbsp", "other.map[line 12]: unknown key", "", ""},
    {"qbsp", "[  0%]  WARNING: fixture.map[line 14]: entity with no classname",
     "14:1: WARNING: fixture.map[line 14]: entity with no classname (Entity 1)", ""},
    {"qbsp", "line 1: comment", "1:1: line 1: comment", ""},
    {"qbsp", "fixture.map[line 40]: bad token", "", "line 40 (the map has 28 lines)"},
    // A leak's occupant is the entity of that classname at that origin.
    {"qbsp", "Reached occupant \"info_player_start\" at (-88 -64 120), no filling performed.",
     "12:1: Reached occupant \"info_player_start\" at (-88 -64 120), no filling performed.", ""},
    {"qbsp", "[ 45%]  Reached occupant \"info_player_deathmatch\" at (-88.000000 -64.000000 120.000000)",
     "22:1: Reached occupant \"info_player_deathmatch\" at (-88.000000 -64.000000 120.000000)", ""},
    {"qbsp", "Reached occupant \"info_player_start\" at (256 0.5 -24)",
     "26:1: Reached occupant \"info_player_start\" at (256 0.5 -24)", ""},
    {"qbsp", "Reached occupant \"info_player_start\" at (0 0 0)", "", "entity \"info_player_start\" at (0 0 0)"},
    // The numbering's own comments.
    {"glyndora", "{ // [QZ] Brush 0-1", "7:3: { // [QZ] Brush 0-1", ""},
};

TEST(CompilerMessages, EachTextGivesItsPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("fixture.map");
  ASSERT_TRUE(WriteAll(path, kMap));
  const std::string map = path.toStdString();
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.compiler) + ": " + row.text);
    const Outcome run = Number({"--locate", path, row.text});
    const std::string place = row.place;
    const std::string missing = row.missing;
    EXPECT_EQ(run.out, place.empty() ? "" : map + ":" + place + "\n");
    EXPECT_EQ(run.err, missing.empty() ? "" : map + ": no " + missing + "\n");
    EXPECT_EQ(run.status, place.empty() ? 1 : 0);
  }
}

// A log on standard input: the places of the messages that have one, and 0
// although some had none.
TEST(CompilerMessages, ALogWithSomeMessagesNotInTheMap) {
  QTemporaryDir dir;
  const QString path = dir.filePath("fixture.map");
  ASSERT_TRUE(WriteAll(path, kMap));
  std::string log, out, err;
  for (const Row& row : kRows) {
    log += std::string(row.text) + "\r\n";
    if (*row.place) out += path.toStdString() + ":" + row.place + "\n";
    if (*row.missing) err += path.toStdString() + ": no " + row.missing + "\n";
  }
  const Outcome run = Number({"--locate", path}, log);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.err, err);
}

}  // namespace
