/*
 * Pins down the exact text that numbering a map's blocks produces. Inputs are written with Crlf,
 * run through NumberBrushes and compared byte for byte, line ends included. The case table and the
 * long-line test then hand their first run to ExpectStableAndRemovable, which runs the numbering
 * twice more and strips the comments again. The last test feeds separate lines instead of one text
 * and also checks the progress reports.
 */
#include "tools/numbering/NumberBrushes.h"

#include "platform/core/LineModel.h"
#include "tests/numbering/CommentRemoval.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using numbering_test::RemoveInsertedComments;

namespace {

// Writes map text readably: every "\n" becomes CR LF, and "$\n" a lone LF
// (the end of a line that held an old comment).
std::string Crlf(std::string_view text) {
  // A CR already in the text is copied and its LF still gains another, so callers must pass bare
  // "\n". For example, "x $\n{\n" becomes "x ", LF, "{", CR LF.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bounds test lets a "$" that ends the text, or stands before any other byte, through as
    // itself.
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.push_back('\n');
      // Steps over the LF just written; otherwise the next pass would add a CR LF as well.
      ++i;
    } else if (text[i] == '\n') {
      out.append("\r\n");
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The two properties every numbering must have: a further run changes
// nothing after the second, and taking the comments out of the first run's
// result gives back the input (with the tools' CR LF line ends).
void ExpectStableAndRemovable(const std::string& input, const std::string& firstRun) {
  // The first run is not compared with the second, since they may differ: renumbering a line that
  // holds an old comment turns its CR LF into a lone LF.
  const std::string second = NumberBrushes(firstRun);
  EXPECT_EQ(NumberBrushes(second), second) << "third run differs from the second";
  // An input with old comments cannot be got back, because the numbering drops them: "// [QZ]
  // Entity 7" leaves an empty line.
  if (input.find("// [QZ]") == std::string::npos) {
    EXPECT_EQ(RemoveInsertedComments(firstRun), linemodel::JoinLines(input, linemodel::LineEnd::CRLF));
  }
}

// The brace in "{WATER" opens no block, so the second brush stays 0-1 and its closing brace still
// matches. Brush numbers restart with each entity, which makes the door's first brush 1-0.
TEST(NumberBrushes, NumbersEntitiesAndBrushesAndRerunsSettle) {
  const std::string input = Crlf(R"(// entity 0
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
"classname" "func_door"
{
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
}
)");
  const std::string first = Crlf(R"(// entity 0
{ // [QZ] Entity 0
"classname" "worldspawn"
{ // [QZ] Brush 0-0
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1
}
{ // [QZ] Brush 0-1
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) {WATER 0 0 0 1 1
}
}
{ // [QZ] Entity 1
"classname" "func_door"
{ // [QZ] Brush 1-0
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
}
)");
  // The rerun cuts the old comment from its slashes through the CR, leaving "{ " and a LF. The new
  // comment goes in front of that leftover space, so the space now ends the line. A third run cuts
  // and inserts at the same spots, hence no further change.
  const std::string second = Crlf(R"(// entity 0
{ // [QZ] Entity 0 $
"classname" "worldspawn"
{ // [QZ] Brush 0-0 $
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) FLOOR 0 0 0 1 1
}
{ // [QZ] Brush 0-1 $
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) {WATER 0 0 0 1 1
}
}
{ // [QZ] Entity 1 $
"classname" "func_door"
{ // [QZ] Brush 1-0 $
( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1
}
}
)");
  EXPECT_EQ(NumberBrushes(input), first);
  EXPECT_EQ(NumberBrushes(first), second);
  EXPECT_EQ(NumberBrushes(second), second);
}

// One row of the table; expected is the result of the first run alone. The texts are std::string
// so that they can hold NUL bytes.
struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(NumberBrushes, Cases) {
  // The NUL row gives its lengths, 7 and 26 bytes, because building a string from a bare literal
  // would stop at the first NUL. Rows with "$" expect a lone LF where an old comment was cut. In a
  // raw string, the line break before the closing parenthesis is part of the text.
  const std::vector<Case> cases = {
      {"block inside a brush gets no comment", Crlf(R"({
{
block header line
{
block contents
}
}
{
plane line
}
}
)"),
       Crlf(R"({ // [QZ] Entity 0
{ // [QZ] Brush 0-0
block header line
{
block contents
}
}
{ // [QZ] Brush 0-1
plane line
}
}
)")},
      {"deeper blocks get no comment and leave the brush numbers alone",
       Crlf("{\n{\npatchDef2\n{\n{\n}\n}\n}\n{\n}\n}\n"),
       Crlf("{ // [QZ] Entity 0\n{ // [QZ] Brush 0-0\npatchDef2\n{\n{\n}\n}\n}\n{ // [QZ] Brush 0-1\n}\n}\n")},
      {"spaces and a tab before the line end stay after the comment", Crlf("{ \t \n}\n"),
       Crlf("{ // [QZ] Entity 0 \t \n}\n")},
      {"brace before a letter is not counted", Crlf("{\n{WATER 0 0\n{\n}\n}\n"),
       Crlf("{ // [QZ] Entity 0\n{WATER 0 0\n{ // [QZ] Brush 0-0\n}\n}\n")},
      {"brace before a byte at or above 0x80 is not counted", Crlf("{\xE9t\xE9\n{\n"),
       Crlf("{\xE9t\xE9\n{ // [QZ] Entity 0\n")},
      {"two braces rise one level", Crlf("{{\n{\n"), Crlf("{{ // [QZ] Entity 0\n{ // [QZ] Brush 0-0\n")},
      {"brace pair at level 0", Crlf("{}\n{\n"), Crlf("{} // [QZ] Brush -1-0\n{ // [QZ] Entity 0\n")},
      {"unbalanced closing brace shifts the levels", Crlf("}\n{\n{\n}\n}\n{\n"),
       Crlf("}\n{ // [QZ] Brush -1-0\n{ // [QZ] Entity 0\n}\n}\n{ // [QZ] Brush -1-0\n")},
      {"brace as the last byte of the text", Crlf("{\n}\n{"), Crlf("{ // [QZ] Entity 0\n}\n{")},
      {"brace and space at the end of the text", "{ ", "{ // [QZ] Entity 0 "},
      {"line with only an old comment becomes a lone LF", Crlf("// [QZ] Entity 7\n{\n"),
       Crlf("$\n{ // [QZ] Entity 0\n")},
      {"brace after the marker is removed and not counted", Crlf("x // [QZ] {\n{\n"),
       Crlf("x $\n{ // [QZ] Entity 0\n")},
      {"braces in quoted values are plain bytes",
       Crlf("{\n\"_tb_linked_group_id\" \"{ 12 }\"\n\"message\" \"a } b\"\n{\n}\n}\n{\n"),
       Crlf("{ // [QZ] Entity 0\n\"_tb_linked_group_id\" \"{ 12 }\"\n\"message\" \"a } b\"\n"
            "{ // [QZ] Brush 0-0\n}\n}\n{ // [QZ] Entity 1\n")},
      {"an open quote ends at the line end", Crlf("{\n\"message\" \"open { \n{\n"),
       Crlf("{ // [QZ] Entity 0\n\"message\" \"open { \n{ // [QZ] Brush 0-0\n")},
      {"braces in a comment are plain bytes", Crlf("// entity { 0 }\n{\n}\n"),
       Crlf("// entity { 0 }\n{ // [QZ] Entity 0\n}\n")},
      {"a single slash starts no comment", Crlf("a/b { \n"), Crlf("a/b { // [QZ] Entity 0 \n")},
      {"one-line block: the comment follows the text", Crlf("{ \"classname\" \"light\" }  \n{\n"),
       Crlf("{ \"classname\" \"light\" } // [QZ] Entity 0  \n{ // [QZ] Entity 1\n")},
      {"two one-line blocks: comments in brace order", Crlf("{ \"a\" \"b\" } { \"c\" \"d\" }\n"),
       Crlf("{ \"a\" \"b\" } { \"c\" \"d\" } // [QZ] Entity 0 // [QZ] Entity 1\n")},
      {"one-line block ending in an open brace", Crlf("{ \"a\" \"b\" {\n}\n}\n"),
       Crlf("{ \"a\" \"b\" { // [QZ] Entity 0 // [QZ] Brush 0-0\n}\n}\n")},
      {"brace before a comment", Crlf("{ // note\n}\n"), Crlf("{ // note // [QZ] Entity 0\n}\n")},
      {"LF and CR lines reach the tools with CR LF", "{\nx\ry", "{ // [QZ] Entity 0\r\nx\r\ny"},
      {"NUL bytes pass", std::string("{\0\n{ \0\n", 7), std::string("{\0\r\n{ \0 // [QZ] Entity 0\r\n", 26)},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.name);
    const std::string first = NumberBrushes(c.input);
    EXPECT_EQ(first, c.expected);
    ExpectStableAndRemovable(c.input, first);
  }
}

// The two blanks after the brace follow the comment in the first run, so the second run cuts them
// along with it. What remains is the one space that stood before the comment, which ends up behind
// the new one.
TEST(NumberBrushes, OneLineBlockSettlesOnTheSecondRun) {
  const std::string input = Crlf("{ \"classname\" \"light\" }  \n");
  const std::string second = NumberBrushes(NumberBrushes(input));
  EXPECT_EQ(second, Crlf("{ \"classname\" \"light\" } // [QZ] Entity 0 $\n"));
}

TEST(NumberBrushes, LongLineSurvivesWhole) {
  // Each piece is 23 bytes, so the loop stops at 100004. None of its braces count: one stands
  // before a letter, the others are in quotes. The line therefore opens just the one brush with
  // its leading brace.
  std::string body;
  while (body.size() < 100000) body += "( 1 2 3 ) {tex \"q { }\" ";
  const std::string input = "{\r\n{ " + body + "\r\n}\r\n";
  const std::string first = NumberBrushes(input);
  // The body ends in a space, and a comment goes before trailing blanks. The expected text
  // therefore drops that space and puts it back after "Brush 0-0".
  EXPECT_EQ(first, "{ // [QZ] Entity 0\r\n{ " + body.substr(0, body.size() - 1) + " // [QZ] Brush 0-0 \r\n}\r\n");
  ExpectStableAndRemovable(input, first);
}

// Lines held apart, as an editor hands them over.
class SeparateLines : public NumberingLineSource {
 public:
  explicit SeparateLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
  std::size_t LineCount() const override { return m_lines.size(); }
  // The view points into m_lines, so it is valid while this object lives. The index is not checked
  // and must be below LineCount().
  std::string_view LineContent(std::size_t index) const override { return m_lines[index]; }

 private:
  std::vector<std::string> m_lines;
};

// Lines come without their ends; the result joins them with CR LF and adds none after the last,
// just as for the same text given whole.
TEST(NumberBrushes, LineSourceAndProgress) {
  const SeparateLines lines({"{", "\"classname\" \"worldspawn\"", "{", "}", "}"});
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  const std::string text = NumberBrushes(lines, [&](std::size_t i, std::size_t n) { reports.emplace_back(i, n); });
  EXPECT_EQ(text, NumberBrushes(std::string_view("{\r\n\"classname\" \"worldspawn\"\r\n{\r\n}\r\n}")));
  EXPECT_EQ(text, "{ // [QZ] Entity 0\r\n\"classname\" \"worldspawn\"\r\n{ // [QZ] Brush 0-0\r\n}\r\n}");
  // Reports carry the line's index from 0 and the line count, so five lines end with {4, 5}, not
  // {5, 5}.
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
  EXPECT_EQ(reports, expected);

  // The callback appends, so the five earlier reports must go before the next run.
  reports.clear();
  NumberBrushes(std::string_view(), [&](std::size_t i, std::size_t n) { reports.emplace_back(i, n); });
  // An empty text still counts as one line and gives one report.
  EXPECT_EQ(reports, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}}));
}

}  // namespace
