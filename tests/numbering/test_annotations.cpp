// The one definition of the comments: the texts it writes, and what it recognises.
#include "tools/numbering/Annotations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The patterns carry no leading space, and appending adds none: "{" becomes "{// [QZ] Entity 0".
// Negative numbers keep their sign, so -1 and 0 give "-1-0".
TEST(Annotations, WritesTheCommentTexts) {
  EXPECT_EQ(annotations::kMarker, "// [QZ]");
  EXPECT_EQ(annotations::EntityPattern(12), "// [QZ] Entity 12");
  EXPECT_EQ(annotations::BrushPattern(3, 10), "// [QZ] Brush 3-10");
  EXPECT_EQ(annotations::BrushPattern(-1, 0), "// [QZ] Brush -1-0");
  std::string written = "{";
  annotations::AppendEntityPattern(written, 0);
  EXPECT_EQ(written, "{// [QZ] Entity 0");
}

TEST(Annotations, RecognisesWhatItWritesAndNothingElse) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  // "// [QZ] Entity " has 15 characters, so 123 gives 18 and the tail is not counted. "// [QZ]
  // Brush " has 14, so "-2--3" gives 19. Incomplete numbers, a doubled space or lower case give 0.
  const std::vector<Case> cases = {
      {annotations::EntityPattern(0), 16},
      {annotations::EntityPattern(123) + " tail", 18},
      {annotations::BrushPattern(4, 56), 18},
      {annotations::BrushPattern(-2, -3), 19},
      {"// [QZ] Entity ", 0},
      {"// [QZ] Entity x", 0},
      {"// [QZ] Brush 1", 0},
      {"// [QZ] Brush 1-", 0},
      {"// [QZ] Brush 1 2", 0},
      {"// [QZ]  Entity 1", 0},
      {"// [qz] Entity 1", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(annotations::PatternLength(c.text), c.length);
  }
}

}  // namespace
