/*
 * Runs NumberBrushes over every .map file below the maps directory and checks the // [QZ] comments
 * it writes. Each map is numbered three times in a row: the first result without its comments must
 * be the map with CRLF line ends, and the third result must equal the second. ExpectNumbering then
 * reads the numbers back from the first two results and compares the totals with kCounts.
 */
#include "tools/numbering/NumberBrushes.h"

#include "platform/core/LineModel.h"
#include "tests/numbering/CommentRemoval.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include "Fixtures.h"

namespace {

namespace fs = std::filesystem;

struct MapCounts {
  int entities;
  int primitives;  // brushes and patches
};

// Counted outside quoted strings and comments by the maps' index.
const std::map<std::string, MapCounts> kCounts = {
    {"q1/id_e1m1.map", {369, 1257}},
    {"q1/ew_q1_tjunc_matrix.map", {33, 168}},
    {"q1/ew_light_general.map", {134, 257}},
    {"q1/tb_cube.map", {1, 1}},
    {"valve220/ew_q1_csg_detail_fence_detail_wall.map", {4, 2}},
    {"valve220/ew_hl_basic.map", {3, 6}},
    {"valve220/msr_NewDeralia.map", {1129, 5646}},
    {"q2/ew_base1-test.map", {634, 1766}},
    {"q2/ew_q2_liquids.map", {2, 28}},
    {"q3/oa_kaos.map", {242, 1648}},
    {"q3/gtk_ttq3dm3.map", {19, 81}},
    {"q3/nrc_patch_seam.map", {3, 8}},
    {"d3/dr_altar.map", {12, 163}},
    {"d3/dr_simple_brushes.map", {1, 7}},
    {"odd/tb_mixedFormats.map", {1, 2}},
    {"odd/tb_emptyMapWithoutFormatTag.map", {1, 0}},
    {"odd/rbd_comm1_extra_ents.map", {126, 0}},
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Moves i to the first character after the number. Where no number starts at i, from_chars stops
// there at once: the result is 0 and i stays.
long long ParseNumber(std::string_view text, std::size_t& i) {
  long long value = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  i = static_cast<std::size_t>(result.ptr - text.data());
  return value;
}

// Checks that the comments number entities 0..E-1 in order, and the
// primitives of each entity 0..k-1 in order, P in all.
void ExpectNumbering(std::string_view text, const MapCounts& counts) {
  constexpr std::string_view kEntity = "// [QZ] Entity ";
  constexpr std::string_view kBrush = "// [QZ] Brush ";
  long long nextEntity = 0;
  long long nextBrush = 0;
  int primitives = 0;
  // Both branches move i past the marker they matched, so the next search cannot find the same one
  // again.
  for (std::size_t i = text.find("// [QZ] "); i != std::string_view::npos; i = text.find("// [QZ] ", i)) {
    if (text.substr(i, kEntity.size()) == kEntity) {
      i += kEntity.size();
      ASSERT_EQ(ParseNumber(text, i), nextEntity);
      ++nextEntity;
      nextBrush = 0;
    } else {
      ASSERT_EQ(text.substr(i, kBrush.size()), kBrush);
      i += kBrush.size();
      // An entity's comment comes before those of its primitives, so the owner is the last entity
      // counted: at Brush 3-0 nextEntity is already 4.
      ASSERT_EQ(ParseNumber(text, i), nextEntity - 1);
      ASSERT_EQ(text[i], '-');
      ++i;
      ASSERT_EQ(ParseNumber(text, i), nextBrush);
      ++nextBrush;
      ++primitives;
    }
  }
  EXPECT_EQ(nextEntity, counts.entities);
  EXPECT_EQ(primitives, counts.primitives);
}

TEST(NumberBrushesOnRealMaps, NumbersEveryEntityAndPrimitiveOnceAndIsStable) {
  const fs::path root = testing_support::MapsDir();
  std::set<std::string> seen;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".map") continue;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    SCOPED_TRACE(name);
    seen.insert(name);
    const std::string bytes = ReadBytes(entry.path());
    ASSERT_EQ(bytes.find("// [QZ]"), std::string::npos);

    const std::string first = NumberBrushes(bytes);
    const std::string second = NumberBrushes(first);
    // Stability is asked from the second run on; nothing here requires the second result to equal
    // the first.
    EXPECT_TRUE(NumberBrushes(second) == second) << "third run differs from the second";
    EXPECT_TRUE(numbering_test::RemoveInsertedComments(first) == linemodel::JoinLines(bytes, linemodel::LineEnd::CRLF))
        << "removing the comments does not give back the map";

    const auto counts = kCounts.find(name);
    ASSERT_NE(counts, kCounts.end()) << "no counts for this map";
    ExpectNumbering(first, counts->second);
    ExpectNumbering(second, counts->second);
  }
  // Every name seen was found in kCounts, or the test would have ended above, so equal sizes mean
  // that each row had its map.
  EXPECT_EQ(seen.size(), kCounts.size());
}

}  // namespace
