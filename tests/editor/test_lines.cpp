// Lines for the text tools: count, offsets and the line text with CR LF.
#include <QTest>
#include <cstring>

#include "EditorFixture.h"
#include "EditorLines.h"

namespace {

// A text that ends in a line end has one more, empty line after it. The last line never gets a CR
// LF of its own.
TEST_F(EditorTest, LineCountOffsetsAndToolLines) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> toolLines;  // every line as the tools see it
    // Offsets count the stored bytes, not the tool lines: in "a\nbc" the second line starts at 2,
    // though the first is three bytes long for the tools.
    std::vector<long> offsets;
  } cases[] = {
      {"empty", "", {""}, {0}},
      {"one line", "abc", {"abc"}, {0}},
      {"final CR LF", "a\r\nbc\r\n", {"a\r\n", "bc\r\n", ""}, {0, 3, 7}},
      {"LF", "a\nbc", {"a\r\n", "bc"}, {0, 2}},
      {"CR", "a\rb\r", {"a\r\n", "b\r\n", ""}, {0, 2, 4}},
      {"mixed", "a\r\nb\nc\rd", {"a\r\n", "b\r\n", "c\r\n", "d"}, {0, 3, 5, 7}},
      {"NUL in a line", Bytes("a\0b\nc"), {Bytes("a\0b\r\n"), "c"}, {0, 4}},
      {"blank lines", "\n\n", {"\r\n", "\r\n", ""}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl->StreamInBytes(c.text);
    const int count = static_cast<int>(c.toolLines.size());
    EXPECT_EQ(ctrl->GetLineCount(), count);
    EXPECT_EQ(ctrl->SendMessage(EM_GETLINECOUNT), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(testing_support::LineWithCrLf(*ctrl, i), c.toolLines[static_cast<std::size_t>(i)]) << "line " << i;
      EXPECT_EQ(ctrl->LineIndex(i), c.offsets[static_cast<std::size_t>(i)]) << "line " << i;
      EXPECT_EQ(ctrl->LineFromChar(c.offsets[static_cast<std::size_t>(i)]), i);
    }
    // The first line number past the end already gives -1. The line text for such a number, or for
    // a negative one, is empty.
    EXPECT_EQ(ctrl->LineIndex(count), -1);
    EXPECT_EQ(ctrl->LineIndex(count + 5), -1);
    EXPECT_EQ(testing_support::LineWithCrLf(*ctrl, count), "");
    EXPECT_EQ(testing_support::LineWithCrLf(*ctrl, -2), "");
  }
}

TEST_F(EditorTest, LineIndexOfMinusOneIsTheCaretsLine) {
  ctrl->StreamInBytes("ab\ncd\nef");
  ctrl->SetSel(4, 4);
  EXPECT_EQ(ctrl->LineIndex(-1), 3);
  EXPECT_EQ(ctrl->LineIndex(), 3);
  EXPECT_EQ(ctrl->LineFromChar(-1), 1);
}

// The return value is the number of bytes copied, line end included. A limit of 6 cuts "first\r\n"
// to "first\r", as the limit does not keep CR LF together.
TEST_F(EditorTest, GetLineFillsAZeroTerminatedBufferUpToTheLimit) {
  ctrl->StreamInBytes("first\nsecond line\nlast");
  const struct {
    int line;
    int max;
    std::string expected;
  } cases[] = {
      {0, 8192, "first\r\n"}, {1, 8192, "second line\r\n"}, {2, 8192, "last"}, {1, 6, "second"},  // cut at the limit
      {0, 6, "first\r"},  // the limit falls inside CR LF
      {3, 8192, ""},      // past the end
  };
  for (const auto& c : cases) {
    std::vector<char> buffer(static_cast<std::size_t>(c.max) + 1, '\0');
    // One byte more than the limit, marked to show a write beyond it.
    buffer[static_cast<std::size_t>(c.max)] = '#';
    const int n = ctrl->GetLine(c.line, buffer.data(), c.max);
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << "line " << c.line << " max " << c.max;
    EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(n)), c.expected);
    // A zero follows the text only where there is room: "second" fills all 6 bytes and has none,
    // so callers must use the returned length.
    if (n < c.max) {
      EXPECT_EQ(buffer[static_cast<std::size_t>(n)], '\0');
    }
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.max)], '#') << "wrote past the limit";
  }
}

TEST_F(EditorTest, ALongLineIsOneLineNotWrapped) {
  const std::string line(2000, 'w');
  ctrl->StreamInBytes(line + "\r\nnext");
  // Lets pending events run, so that any wrapping done after loading would have taken place before
  // the checks.
  QTest::qWait(20);
  EXPECT_EQ(ctrl->GetLineCount(), 2);
  EXPECT_EQ(testing_support::LineWithCrLf(*ctrl, 0), line + "\r\n");
  // 2000 letters and the CR LF put the next line at 2002.
  EXPECT_EQ(ctrl->LineIndex(1), 2002);
  // Going down from the start of the long line reaches the next line, not a wrapped part.
  ctrl->SetSel(0, 0);
  ctrl->GetWidget()->setFocus();
  QTest::keyClick(ctrl->GetWidget(), Qt::Key_Down);
  long start = 0, end = 0;
  ctrl->GetSel(start, end);
  EXPECT_EQ(start, 2002);
  EXPECT_EQ(ctrl->LineFromChar(start), 1);
}

}  // namespace
