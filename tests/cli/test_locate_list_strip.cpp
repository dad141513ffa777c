// --locate, --list and --strip over the real maps, checked against the
// comments that Number Brushes writes into them.
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace cli_test;

// A comment of the numbered text: its numbers, its 1-based line, and the
// 1-based column of the brace right before it (0 when other text is there).
struct Label {
  bool entity;
  long long e, b;
  std::size_t line;
  std::size_t column;
};

std::vector<Label> LabelsOf(const std::string& numbered) {
  std::vector<Label> labels;
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    if (numbered[i] == '\n' || (numbered[i] == '\r' && (i + 1 == numbered.size() || numbered[i + 1] != '\n'))) {
      ++line;
      lineStart = i + 1;
      continue;
    }
    if (numbered.compare(i, 9, " // [QZ] ") != 0) continue;
    Label label{};
    label.line = line;
    label.column = i > lineStart && numbered[i - 1] == '{' ? i - lineStart : 0;
    std::istringstream rest(numbered.substr(i + 9, 40));
    std::string kind;
    char dash = 0;
    rest >> kind >> label.e;
    label.entity = kind == "Entity";
    if (!label.entity) rest >> dash >> label.b;
    labels.push_back(label);
  }
  return labels;
}

struct MapCase {
  const char* map;
  const char* name;  // as a compiler names the file
};

// Maps of every format, with indented braces (gtk_ttq3dm3), quoted braces
// (ew_light_general) and blocks nested in brushes (patches, brushDef3).
const MapCase kMaps[] = {
    {"q1/ew_light_general.map", "ew_light_general.map"},
    {"q2/ew_base1-test.map", "ew_base1-test.map"},
    {"q3/gtk_ttq3dm3.map", "gtk_ttq3dm3.map"},
    {"q3/nrc_patch_seam.map", "nrc_patch_seam.map"},
    {"d3/dr_altar.map", "dr_altar.map"},
    {"valve220/ew_hl_basic.map", "ew_hl_basic.map"},
};

class LocateListStrip : public testing::Test {
 protected:
  QTemporaryDir m_dir;
};

// For chosen labels, every message form must give the line and column of
// the brace that the numbering labels so, in the map and in its numbered text.
TEST_F(LocateListStrip, LocatesWhatTheNumberingLabels) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.map);
    const QString path = Map(c.map);
    const std::string bytes = ReadAll(path);
    const std::string numbered = NumberBrushes(bytes);
    const std::vector<Label> labels = LabelsOf(numbered);
    std::vector<const Label*> brushes, entities;
    for (const Label& l : labels) (l.entity ? entities : brushes).push_back(&l);
    ASSERT_FALSE(brushes.empty());
    // The numbered copy has the map's name, so that messages naming the map's file name it too.
    const QString numberedPath = m_dir.filePath(c.name);
    ASSERT_TRUE(WriteAll(numberedPath, Expected(bytes)));

    const Label* chosenBrushes[] = {brushes.front(), brushes[brushes.size() / 2], brushes.back()};
    const Label* chosenEntities[] = {entities.front(), entities[entities.size() / 2], entities.back()};
    QStringList messages;
    std::vector<std::string> expected;  // each line after the map's name
    const auto want = [&](const Label& l, const std::string& message, int references = 1,
                          const std::string& holder = {}) {
      messages << QString::fromStdString(message);
      for (int i = 0; i < references; ++i)
        expected.push_back(":" + std::to_string(l.line) + ":" + std::to_string(l.column ? l.column : 1) + ": " +
                           message + holder + "\n");
    };
    for (const Label* l : chosenBrushes) {
      const std::string e = std::to_string(l->e), b = std::to_string(l->b);
      want(*l, "WARNING: Entity " + e + ", Brush " + b + ": mixed face contents");
      want(*l, "entity " + e + ", brush " + b + ", line 40: plane with no normal");
      want(*l, "{ // [QZ] Brush " + e + "-" + b);
    }
    for (const Label* l : chosenEntities) {
      want(*l, "Entity " + std::to_string(l->e) + " has no origin");
      want(*l, "ENTITY " + std::to_string(l->e));
    }
    // A line is told with the block that holds it: the last label's line is
    // its brace's.
    const Label& last = labels.back();
    const std::string number = std::to_string(last.line);
    const Label atLine{false, 0, 0, last.line, 1};
    const std::string holder = " (Entity " + std::to_string(last.e) +
                               (last.entity ? std::string() : ", Brush " + std::to_string(last.b)) + ")";
    want(atLine, std::string(c.name) + "[line " + number + "] bad token", 1, holder);
    want(atLine, std::string("maps/") + c.name + ":" + number + ": Line " + number + ": bad token", 2, holder);
    messages << "nothing to see here";

    for (const QString& map : {path, numberedPath}) {
      const Outcome run = Number(QStringList{"--locate", map} + messages);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      std::string withMap;  // every line starts with the map as given
      for (const std::string& l : expected) withMap += map.toStdString() + l;
      EXPECT_EQ(run.out, withMap);
    }

    // The same messages on standard input give the same places.
    std::string input;
    for (const QString& m : messages) input += m.toStdString() + "\r\n";
    const Outcome piped = Number({"--locate", path}, input);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, Number(QStringList{"--locate", path} + messages).out);
  }
}

TEST_F(LocateListStrip, ReferencesThatAreNotInTheMap) {
  const QString path = Map("q3/gtk_ttq3dm3.map");
  const std::vector<Label> labels = LabelsOf(NumberBrushes(ReadAll(path)));
  std::map<long long, int> brushesOf;
  int entities = 0;
  for (const Label& l : labels) {
    if (l.entity)
      ++entities;
    else
      ++brushesOf[l.e];
  }
  linemodel::LineEndCounter lines;
  lines.Count(ReadAll(path));
  const std::string world = std::to_string(brushesOf[0]);
  const std::string map = path.toStdString();
  const Outcome run = Number({"--locate", path, "Entity 0, Brush " + QString::fromStdString(world) + ": bad",
                              "Entity " + QString::number(entities), "line 99999", "Entity 0, Brush 1 and Entity 1"});
  // Those not in the map are told; the run succeeds as others were found.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, map + ": no Entity 0, Brush " + world + " (entity 0 has " + world + " brushes)\n" + map +
                         ": no Entity " + std::to_string(entities) + " (the map has " + std::to_string(entities) +
                         " entities)\n" + map + ": no line 99999 (the map has " + std::to_string(lines.LineCount()) +
                         " lines)\n");
  // The message naming two references that exist gives two lines.
  EXPECT_EQ(Lines(run.out), 2) << run.out;
  // When none is found, or no message names a place, the run fails.
  EXPECT_EQ(Number({"--locate", path, "line 99999", "Entity " + QString::number(entities)}).status, 1);
  EXPECT_EQ(Number({"--locate", path}, "************ ERROR ************\nnothing here\n").status, 1);
}

// A map several chunks long, whose first line is longer than a chunk and
// cut with a brush's brace as its last byte: what lies in later chunks is
// found as in a small map.
TEST_F(LocateListStrip, PlacesBeyondTheFirstChunk) {
  std::string map = "{ \"classname\" \"worldspawn\"";
  while (map.size() < kTextChunkBytes - 1 - 8) map += " \"k\" \"v\"";
  map.append(kTextChunkBytes - 1 - map.size(), ' ');
  map += "{\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) t 0 0 0 1 1\n}\n";  // brush 0 on lines 1-3
  const std::string brush = "{\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) t 0 0 0 1 1\n}\n";
  std::size_t brushes = 1, line = 4;  // 1-based line of the next brush
  std::size_t middleBrush = 0, middleLine = 0;
  while (map.size() < 2 * kTextChunkBytes + kTextChunkBytes / 2) {
    if (!middleBrush && map.size() > 2 * kTextChunkBytes) {
      middleBrush = brushes;
      middleLine = line;
    }
    map += brush;
    ++brushes;
    line += 3;
  }
  map += "}\n// a light\n{\n\"classname\" \"light\"\n\"origin\" \"8 16 -24\"\n}\n";
  const std::size_t light = line + 2, lines = line + 6;
  const QString path = m_dir.filePath("long.map");
  ASSERT_TRUE(WriteAll(path, map));

  const std::string last = std::to_string(brushes - 1), middle = std::to_string(middleLine + 1);
  const Outcome run =
      Number({"--locate", path, "Entity 0, Brush 0: x", "Entity 0, Brush " + QString::fromStdString(last),
              "Reached occupant \"light\" at (8 16 -24.4)", "line 2", "line " + QString::fromStdString(middle),
              "Entity 1", "Entity 0, Brush " + QString::number(brushes), "line " + QString::number(lines + 1)});
  const std::string at = path.toStdString() + ":";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, at + "1:" + std::to_string(kTextChunkBytes) + ": Entity 0, Brush 0: x\n" + at +
                         std::to_string(line - 3) + ":1: Entity 0, Brush " + last + "\n" + at + std::to_string(light) +
                         ":1: Reached occupant \"light\" at (8 16 -24.4)\n" + at + "2:1: line 2 (Entity 0, Brush 0)\n" +
                         at + middle + ":1: line " + middle + " (Entity 0, Brush " + std::to_string(middleBrush) +
                         ")\n" + at + std::to_string(light) + ":1: Entity 1\n");
  EXPECT_EQ(run.err, at + " no Entity 0, Brush " + std::to_string(brushes) + " (entity 0 has " +
                         std::to_string(brushes) + " brushes)\n" + at + " no line " + std::to_string(lines + 1) +
                         " (the map has " + std::to_string(lines) + " lines)\n");
}

// Braces in quoted values and comments, one-line blocks and nested blocks,
// with the counts and places the numbering gives them.
TEST_F(LocateListStrip, ListsEntitiesOfASmallMap) {
  const std::string map =
      "// a map\r\n"
      "{\r\n"
      "\"classname\" \"worldspawn\"\r\n"
      "\"message\" \"{ braces } in a value\"\r\n"
      "// \"targetname\" \"commented out\" {\r\n"
      "{\r\n"
      "( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) {WATER 0 0 0 1 1\r\n"
      "}\r\n"
      "{\r\n"
      "patchDef2\r\n"
      "{\r\n"
      "( ( 0 0 0 0 0 ) )\r\n"
      "}\r\n"
      "}\r\n"
      "  {\r\n"
      "  brushDef3\r\n"
      "  {\r\n"
      "  }\r\n"
      "  }\r\n"
      "}\r\n"
      "{ \"classname\" \"light\" \"targetname\" \"lamp\tone\" }\r\n"
      "{\r\n"
      "\"targetname\" \"door\"\r\n"
      "{\r\n"
      "}\r\n"
      "\"classname\" \"func_door\"\r\n"
      "}\r\n";
  const QString path = m_dir.filePath("small.map");
  ASSERT_TRUE(WriteAll(path, map));
  const Outcome list = Number({"--list", path});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "entity\tclassname\ttargetname\tline\tbrushes\tpatches\n"
            "0\tworldspawn\t\t2\t2\t1\n"
            "1\tlight\tlamp one\t21\t0\t0\n"
            "2\tfunc_door\tdoor\t22\t1\t0\n");
  const Outcome locate = Number({"--locate", path, "Entity 0, Brush 2", "Brush 2-0", "Entity 1"});
  EXPECT_EQ(locate.out, path.toStdString() + ":15:3: Entity 0, Brush 2\n" + path.toStdString() + ":24:1: Brush 2-0\n" +
                            path.toStdString() + ":21:1: Entity 1\n");
}

TEST_F(LocateListStrip, ListCountsAreTheNumberings) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.map);
    const QString path = Map(c.map);
    const std::string bytes = ReadAll(path);
    const std::vector<Label> labels = LabelsOf(NumberBrushes(bytes));
    std::string expected;  // entity, line and primitives as the numbering's comments give them
    std::map<long long, int> primitives;
    for (const Label& l : labels)
      if (!l.entity) ++primitives[l.e];
    for (const Label& l : labels)
      if (l.entity)
        expected += std::to_string(l.e) + " " + std::to_string(l.line) + " " + std::to_string(primitives[l.e]) + "\n";

    const Outcome run = Number({"--list", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream rows(run.out);
    std::string row, listed;
    std::getline(rows, row);
    EXPECT_EQ(row, "entity\tclassname\ttargetname\tline\tbrushes\tpatches");
    long long patches = 0;
    bool worldFirst = false;
    while (std::getline(rows, row)) {
      std::vector<std::string> cells;
      std::istringstream split(row);
      for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
      ASSERT_EQ(cells.size(), 6u) << row;
      if (listed.empty()) worldFirst = cells[1] == "worldspawn";
      listed += cells[0] + " " + cells[3] + " " + std::to_string(std::stoll(cells[4]) + std::stoll(cells[5])) + "\n";
      patches += std::stoll(cells[5]);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(worldFirst);
    std::size_t patchDefs = 0;
    for (std::size_t at = bytes.find("patchDef"); at != std::string::npos; at = bytes.find("patchDef", at + 1))
      ++patchDefs;
    EXPECT_EQ(std::size_t(patches), patchDefs);
  }
}

TEST_F(LocateListStrip, StripGivesBackTheMapBeforeNumbering) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE(c.map);
    const std::string bytes = ReadAll(Map(c.map));
    const QString path = m_dir.filePath("m.map");
    ASSERT_TRUE(WriteAll(path, bytes));
    ASSERT_EQ(Number({"-i", path}).status, 0);
    ASSERT_NE(ReadAll(path), bytes);

    const Outcome out = Number({"--strip", path});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(out.out == bytes);
    EXPECT_TRUE(Number({"--strip", "-"}, ReadAll(path)).out == bytes);
    const Outcome inPlace = Number({"--strip", "-i", path});
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out + inPlace.err, "");
    EXPECT_TRUE(ReadAll(path) == bytes);
  }
}

}  // namespace
