#include "platform/core/LineModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace linemodel;

namespace {

// A split written as the lines' contents and their line ends.
struct Line {
  std::string content;
  std::string end;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& line) {
  os << '"';
  for (char c : line.content + line.end) {
    if (c == '\r')
      os << "\\r";
    else if (c == '\n')
      os << "\\n";
    else
      os << c;
  }
  return os << '"';
}

std::vector<Line> Split(std::string_view bytes) {
  std::vector<Line> lines;
  for (const LineSpan& span : SplitLines(bytes))
    lines.push_back({std::string(bytes.substr(span.begin, span.length)),
                     std::string(bytes.substr(span.begin + span.length, span.endLength))});
  return lines;
}

std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST(LineModel, SplitLines) {
  const std::string all = AllByteValues();
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Line> lines;
  };
  const std::vector<Case> cases = {
      {"empty text", "", {{"", ""}}},
      {"no final line end", "a\r\nb", {{"a", "\r\n"}, {"b", ""}}},
      {"final line end", "a\n", {{"a", "\n"}, {"", ""}}},
      {"CR LF", "a\r\nb\r\n", {{"a", "\r\n"}, {"b", "\r\n"}, {"", ""}}},
      {"LF", "a\nb\n", {{"a", "\n"}, {"b", "\n"}, {"", ""}}},
      {"lone CR", "a\rb\r", {{"a", "\r"}, {"b", "\r"}, {"", ""}}},
      {"mixed", "a\r\r\nb\n\rc", {{"a", "\r"}, {"", "\r\n"}, {"b", "\n"}, {"", "\r"}, {"c", ""}}},
      {"LF CR is two line ends", "\n\r", {{"", "\n"}, {"", "\r"}, {"", ""}}},
      {"CR at the very end", "x\r", {{"x", "\r"}, {"", ""}}},
      {"every byte value", all, {{all.substr(0, 10), "\n"}, {all.substr(11, 2), "\r"}, {all.substr(14), ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Split(c.bytes), c.lines);
  }
}

TEST(LineModel, SplitsLongRunsOfOneLineEnd) {
  for (const char* end : {"\r", "\n", "\r\n"}) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += end;
    const std::vector<LineSpan> spans = SplitLines(text);
    ASSERT_EQ(spans.size(), 200001u);
    EXPECT_EQ(spans[199999].begin, 199999 * std::string_view(end).size());
    EXPECT_EQ(spans.back().endLength, 0u);
  }
}

TEST(LineModel, DetectLineEnd) {
  const std::vector<std::pair<std::string, LineEnd>> cases = {
      {"", LineEnd::CRLF},
      {"no line end", LineEnd::CRLF},
      {"a\r\nb\r\n", LineEnd::CRLF},
      {"a\nb\n", LineEnd::LF},
      {"a\rb\r", LineEnd::CR},
      {"a\r\nb\n", LineEnd::CRLF},   // tie: CR LF
      {"a\nb\r", LineEnd::LF},       // tie: LF before CR
      {"a\r\nb\nc\n", LineEnd::LF},  // most frequent
      {"\r\r\r\n\n", LineEnd::CR},   // a CR LF is not counted as a CR too
      {"\r\n\r\n\r\r\r", LineEnd::CR},
  };
  for (const auto& [bytes, style] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(DetectLineEnd(bytes), style);
  }
}

// Line ends counted wherever they fall against the counter's 64-byte
// blocks and wherever the text is split into pieces: three CR LF against
// three LF is a tie that CR LF wins, so one CR LF miscounted gives LF.
TEST(LineModel, DetectLineEndInBlocksAndPieces) {
  for (std::size_t shift = 0; shift < 140; ++shift) {
    const std::string text =
        std::string(shift, 'x') + "\r\n" + std::string(61, 'y') + "\r\n" + std::string(62, 'z') + "\r\na\nb\nc\n";
    SCOPED_TRACE(shift);
    ASSERT_EQ(DetectLineEnd(text), LineEnd::CRLF);
    ASSERT_EQ(DetectLineEnd(text + "\n"), LineEnd::LF);
    for (std::size_t cut = 0; cut <= text.size(); cut += 1 + shift % 5) {
      LineEndCounter counter;
      counter.Count(std::string_view(text).substr(0, cut));
      counter.Count(std::string_view(text).substr(cut));
      ASSERT_EQ(counter.Style(), LineEnd::CRLF) << "split at " << cut;
    }
  }
  const std::string lone(200, '\r');
  EXPECT_EQ(DetectLineEnd(lone + std::string(199, '\n')), LineEnd::CR);
  EXPECT_EQ(DetectLineEnd(lone + std::string(200, '\n')), LineEnd::LF);  // one CR LF where they meet
}

// Pieces counted apart, each by a counter of its own, and appended give the whole text's
// count: a CR LF split between two pieces is one line end, an empty piece changes nothing.
TEST(LineModel, CountersOfPiecesAppendedCountTheWholeText) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += i % 7 == 0 ? "\n" : i % 5 == 0 ? "\r" : i % 3 == 0 ? "ab\r\n" : "\r\n";
  LineEndCounter whole;
  whole.Count(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    for (std::size_t second = cut; second <= text.size(); second += 1 + cut % 64) {
      LineEndCounter first, middle, last;
      first.Count(std::string_view(text).substr(0, cut));
      middle.Count(std::string_view(text).substr(cut, second - cut));
      last.Count(std::string_view(text).substr(second));
      first.Append(middle);
      first.Append(last);
      ASSERT_EQ(first.LineCount(), whole.LineCount()) << cut << " " << second;
      ASSERT_EQ(first.Style(), whole.Style()) << cut << " " << second;
    }
  }
}

TEST(LineModel, JoinLinesReplacesOnlyLineEnds) {
  EXPECT_EQ(LineEndChars(LineEnd::CRLF), "\r\n");
  EXPECT_EQ(LineEndChars(LineEnd::LF), "\n");
  EXPECT_EQ(LineEndChars(LineEnd::CR), "\r");

  const std::string mixed = "a\r\nb\nc\rd\n\re";
  EXPECT_EQ(JoinLines(mixed, LineEnd::CRLF), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  EXPECT_EQ(JoinLines(mixed, LineEnd::LF), "a\nb\nc\nd\n\ne");
  EXPECT_EQ(JoinLines(mixed, LineEnd::CR), "a\rb\rc\rd\r\re");
  EXPECT_EQ(JoinLines("", LineEnd::LF), "");
  EXPECT_EQ(JoinLines("x\r", LineEnd::CRLF), "x\r\n");

  // Every byte value but CR and LF passes unchanged, NUL included.
  const std::string all = AllByteValues();
  const std::string expected = all.substr(0, 10) + "\r\n" + all.substr(11, 2) + "\r\n" + all.substr(14);
  EXPECT_EQ(JoinLines(all, LineEnd::CRLF), expected);
  EXPECT_EQ(JoinLines(expected, LineEnd::LF), all.substr(0, 10) + "\n" + all.substr(11, 2) + "\n" + all.substr(14));
}

TEST(LineModel, LineForTools) {
  const std::string bytes = std::string("a\0b\nc\r\nd", 8);
  const std::vector<LineSpan> spans = SplitLines(bytes);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(LineForTools(bytes, spans[0], false), std::string("a\0b\r\n", 5));
  EXPECT_EQ(LineForTools(bytes, spans[1], false), "c\r\n");
  EXPECT_EQ(LineForTools(bytes, spans[2], true), "d");
}

}  // namespace
