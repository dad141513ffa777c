// The control's search with matching case, forward: the path Go To Brush takes, which
// searches the buffer's bytes directly. Hits must lie whole inside the range, and the
// whole-word rule skips hits next to a letter or digit in the map's own encoding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/editor/CRichEditCtrl.h"

namespace {

using namespace std::string_literals;

struct SearchCase {
  const char* name;
  std::string text;
  std::string pattern;
  bool wholeWord;
  long from, to;  // to -1: the end of the text
  long hit;       // -1: none
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

const SearchCase kSearchCases[] = {
    {"FirstHit", "ab // [QZ] Entity 1\r\n// [QZ] Entity 1", "// [QZ] Entity 1", true, 0, -1, 3},
    {"SkipsLongerNumbers", "Entity 12 Entity 10 Entity 1", "Entity 1", true, 0, -1, 20},
    {"SkipsUtf8Letter", "Entity 1\xC3\xA9 Entity 1 ", "Entity 1", true, 0, -1, 11},
    {"SkipsLatin1Letter", "Entity 1\xE9 Entity 1 ", "Entity 1", true, 0, -1, 10},
    {"NulAfterCounts", "Entity 1x Entity 1\0x"s, "Entity 1", true, 0, -1, 10},
    {"PunctuationAfterCounts", "Entity 1-2", "Entity 1", true, 0, -1, 0},
    {"NotWholeWordTakesFirst", "Entity 12 Entity 1", "Entity 1", false, 0, -1, 0},
    {"FromSkipsEarlierHits", "Entity 1 Entity 1 ", "Entity 1", true, 1, -1, 9},
    {"HitMustEndByTo", "Entity 12 Entity 1", "Entity 1", true, 0, 17, -1},
    {"HitEndingAtTo", "Entity 12 Entity 1", "Entity 1", true, 0, 18, 10},
    {"CaseCounts", "entity 1 ENTITY 1", "Entity 1", true, 0, -1, -1},
    {"PatternWithNul", "xxa\0b"s, "a\0b"s, false, 0, -1, 2},
    {"NoHit", "Brush 3-10", "Brush 3-1", true, 0, -1, -1},
    {"EmptyText", "", "Brush 3-1", true, 0, -1, -1},
};

class BufferSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(BufferSearch, FindsTheFirstWholeHitInRange) {
  const SearchCase& c = GetParam();
  CRichEditCtrl edit;
  ASSERT_TRUE(edit.Create(nullptr));
  edit.StreamInBytes(c.text);
  ASSERT_EQ(edit.StreamOutBytes(), c.text);
  const long to = c.to < 0 ? edit.GetTextLength() : c.to;
  long end = -2;
  EXPECT_EQ(edit.FindBytes(c.pattern, TRUE, c.wholeWord ? TRUE : FALSE, c.from, to, &end), c.hit);
  if (c.hit >= 0) {
    EXPECT_EQ(end, c.hit + static_cast<long>(c.pattern.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BufferSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
