// The structure kept through edits: after plain edits, shifted offsets must give at every
// place what reading the edited text afresh gives; other edits leave it stale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/numbering/MapStructure.h"

namespace {

const char kMap[] =
    "{\r\n\"classname\" \"worldspawn\"\r\n{\r\n( 0 0 0 ) FLOOR 0 0\r\n}\r\n{\r\n( 1 1 1 ) {WATER 0\r\n}\r\n}\r\n"
    "{\r\n\"origin\" \"0 0 0\"\r\n  {\r\n( 2 2 2 ) WALL 1 1\r\n  }\r\n}\r\n";

struct Edit {
  std::size_t at;
  std::string bytes;  // inserted; empty: delete `length` bytes
  std::size_t length;
};

// Applies e to text, telling structure first as the editor does.
void Apply(std::string& text, MapStructure& structure, const Edit& e) {
  const char before = e.at > 0 ? text[e.at - 1] : 0;
  if (!e.bytes.empty()) {
    structure.Changing(before, long(e.at), e.bytes, true);
    text.insert(e.at, e.bytes);
  } else {
    structure.Changing(before, long(e.at), text.substr(e.at, e.length), false);
    text.erase(e.at, e.length);
  }
}

TEST(MapStructure, ShiftedPlacesMatchAFreshReading) {
  const std::string map = kMap;
  const std::size_t floor = map.find("FLOOR"), wall = map.find("WALL"), origin = map.find("0 0 0\"");
  const std::size_t indented = map.find("  {") + 2, closing = map.find("  }") + 2;
  const std::vector<std::vector<Edit>> runs = {
      {{floor, "x", 0}, {floor + 1, "yz", 0}},                     // typing on
      {{floor + 2, "", 1}, {floor + 1, "", 1}},                    // Backspace twice
      {{wall, "", 2}, {wall, "", 1}},                              // Delete twice
      {{floor, "abc", 0}, {wall + 3, "", 2}, {origin, "12 ", 0}},  // here and there
      {{origin + 2, "\t", 0}, {floor + 5, "  ", 0}},
      {{indented, "ab", 0}, {closing + 2, "cd", 0}},  // right in front of a brace
      {{indented - 1, "", 1}, {closing - 2, "", 1}},  // offsets after the first moved
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::string text = map;
    MapStructure kept;
    kept.Build(text);
    for (const Edit& e : runs[r]) Apply(text, kept, e);
    ASSERT_TRUE(kept.Current()) << "run " << r;
    MapStructure fresh;
    fresh.Build(text);
    for (std::size_t at = 0; at <= text.size(); ++at)
      ASSERT_EQ(kept.PlaceText(at), fresh.PlaceText(at)) << "run " << r << " offset " << at;
  }
}

TEST(MapStructure, EditsThatMayMoveABlockLeaveItStale) {
  const std::string map = kMap;
  const std::size_t brace = map.find("{WATER"), floor = map.find("FLOOR");
  const Edit edits[] = {
      {floor, "{", 0},     {floor, "}", 0}, {floor, "\"", 0}, {floor, "//", 0},   {floor, "\r\n", 0},
      {brace + 1, " ", 0}, {brace, "", 1},  {0, "x", 0},      {floor + 8, "", 3},  // across a line end
  };
  for (const Edit& e : edits) {
    std::string text = map;
    MapStructure kept;
    kept.Build(text);
    Apply(text, kept, e);
    EXPECT_FALSE(kept.Current()) << e.at << " '" << e.bytes << "'";
    EXPECT_EQ(kept.PlaceText(floor), "");
  }
}

}  // namespace
