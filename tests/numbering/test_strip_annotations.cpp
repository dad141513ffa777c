/*
 * Checks that taking the // [QZ] comments out of a text gives the right result, both in one call
 * and in chunks handed to a callback. A table of short texts fixes the edge cases, each stripped
 * whole and at several chunk sizes. Then every real map is numbered with NumberBrushes and
 * stripped again, which must give the map back. The set of maps tried must match the table in the
 * README of the maps directory.
 */
#include "tools/numbering/StripAnnotations.h"

#include "platform/core/LineModel.h"
#include "tools/numbering/NumberBrushes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "Fixtures.h"

namespace {

namespace fs = std::filesystem;

// The stripped text in chunks; the inputs handed with them must be the text, in order.
std::string StripInChunks(std::string_view text, std::size_t chunkBytes) {
  std::string out, inputs;
  StripAnnotationsInChunks(
      text,
      [&](std::string_view stripped, std::string_view input) {
        out.append(stripped);
        inputs.append(input);
        return true;
      },
      chunkBytes);
  EXPECT_EQ(inputs, text) << "chunks of " << chunkBytes;
  return out;
}

TEST(StripAnnotations, Cases) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // A comment with nothing but whitespace after it goes together with the one space before it, and
  // the whitespace stays. A marker followed by anything else takes the rest of its line but leaves
  // the space before it: "x // [QZ] note" gives "x ". In the case without a comment, the length 17
  // takes in the zero byte after the brace and the one that ends the literal.
  const std::vector<Case> cases = {
      {"comment after a brace", "{ // [QZ] Entity 0\r\n{ // [QZ] Brush 0-0\r\n}\r\n}\r\n", "{\r\n{\r\n}\r\n}\r\n"},
      {"whitespace after the comment stays", "{ // [QZ] Entity 0 \t\r\n", "{ \t\r\n"},
      {"one-line block", "{ \"a\" \"b\" } // [QZ] Entity 0  \n", "{ \"a\" \"b\" }  \n"},
      {"two comments on a line", "} // [QZ] Entity 0 // [QZ] Entity 1\r\n", "}\r\n"},
      {"comment after a user's comment", "{ // note // [QZ] Entity 4\n", "{ // note\n"},
      {"negative numbers", "{} // [QZ] Brush -1-0\r\n", "{}\r\n"},
      {"a second run's form keeps its space", "{ // [QZ] Entity 0 \n", "{ \n"},
      {"lone CR line ends", "{ // [QZ] Entity 0\r{ // [QZ] Brush 0-0\r", "{\r{\r"},
      {"last line without a line end", "x\n{ // [QZ] Entity 0", "x\n{"},
      {"other text after the marker goes to the line end", "x // [QZ] note\r\ny", "x \r\ny"},
      {"text after a written comment", "{ // [QZ] Entity 3 keep\r\n}", "{ \r\n}"},
      {"marker right after a brace", "{// [QZ] Entity 0\n}", "{\n}"},
      {"number missing", "{ // [QZ] Brush 1-\n", "{ \n"},
      {"marker in a quoted value", "\"message\" \"a // [QZ] b\"\n", "\"message\" \"a \n"},
      {"no comment", std::string("{\0\r\n\"a\" \"// [Q\"\n", 17), std::string("{\0\r\n\"a\" \"// [Q\"\n", 17)},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripAnnotations(c.input), c.expected);
    // Small chunks make every line a long one, stripped in pieces cut anywhere.
    for (const std::size_t chunk : {1, 2, 3, 7, 4096}) EXPECT_EQ(StripInChunks(c.input, chunk), c.expected);
  }
}

// The maps that the licence table of tests/maps/README.md lists, by their paths there.
std::set<std::string> ListedMaps(const fs::path& root) {
  std::ifstream readme(root / "README.md");
  std::set<std::string> listed;
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("| ")) continue;
    // The first cell lies between "| " and the next " |": a row starting "| q1/tb_cube.map |"
    // gives "q1/tb_cube.map". The .map test below drops headings and separator rows.
    const std::string first = line.substr(2, line.find(" |", 2) - 2);
    if (first.ends_with(".map")) listed.insert(first);
  }
  return listed;
}

TEST(StripAnnotations, GivesBackEveryRealMapFromItsNumberedText) {
  const fs::path root = testing_support::MapsDir();
  std::set<std::string> seen;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".map") continue;
    seen.insert(entry.path().lexically_relative(root).generic_string());
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    const linemodel::LineEnd style = linemodel::DetectLineEnd(bytes);
    // Both texts are brought to the line end detected in the map, so that only the comments can
    // make them differ.
    const std::string numbered = linemodel::JoinLines(NumberBrushes(bytes), style);
    const std::string original = linemodel::JoinLines(bytes, style);
    // Without this, a numbering that added nothing would let the two checks below pass.
    ASSERT_NE(numbered, original);
    EXPECT_TRUE(StripAnnotations(numbered) == original);
    EXPECT_TRUE(StripInChunks(numbered, 4096) == original);
  }
  const std::set<std::string> listed = ListedMaps(root);
  // A README that cannot be opened yields no lines and so an empty set; this reports it before the
  // sets are compared.
  ASSERT_FALSE(listed.empty()) << "no map listed in " << (root / "README.md");
  EXPECT_EQ(seen, listed) << "every listed map, and only those, was stripped";
}

}  // namespace
