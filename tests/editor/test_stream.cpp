// Loading and saving bytes: every byte survives, the code page and line-end style follow them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <cctype>
#include <ostream>

#include "EditorFixture.h"
#include "EditorLines.h"
#include "Fixtures.h"

namespace {

// Two rounds of all 256 values, so a zero byte also follows 0xFF. Each round holds one LF (10) and
// one CR (13) that do not touch, so they tie at 2 to 2 with no CR LF, and the table expects LF for
// it.
std::string EveryByteValue() {
  std::string s;
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

struct StreamCase {
  const char* name;
  std::string bytes;
  UINT codePage;
  linemodel::LineEnd lineEnd;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

using LE = linemodel::LineEnd;

// Bytes that are not valid UTF-8 expect the single-byte code page. The line end expected is the
// commonest one: "mixed, LF most" has one CR LF, three LF and one CR. A tie that includes CR LF
// goes to CR LF, and so does text with no line end at all.
const StreamCase kStreamCases[] = {
    {"empty", "", CP_UTF8, LE::CRLF},
    {"utf8", "h\xC3\xA9llo\r\nw\xC3\xB6rld \xE2\x82\xAC \xF0\x9F\x99\x82\r\n", CP_UTF8, LE::CRLF},
    {"bom", "\xEF\xBB\xBF{\r\n\"classname\" \"worldspawn\"\r\n}\r\n", CP_UTF8, LE::CRLF},
    {"crlf", "{\r\n}\r\n", CP_UTF8, LE::CRLF},
    {"lf", "{\n\"a\" \"b\"\n}\n", CP_UTF8, LE::LF},
    {"cr", "{\r\"a\" \"b\"\r}\r", CP_UTF8, LE::CR},
    {"mixed, LF most", "a\r\nb\nc\rd\ne\n", CP_UTF8, LE::LF},
    {"mixed tie goes to CR LF", "a\r\nb\nc\r", CP_UTF8, LE::CRLF},
    {"latin1", "caf\xE9 \xFC\xDF\r\n\xA0\xFF", CP_SINGLEBYTE, LE::CRLF},
    {"nul", Bytes("a\0b\r\n\0\0\r\n\0"), CP_UTF8, LE::CRLF},
    {"every byte value", EveryByteValue(), CP_SINGLEBYTE, LE::LF},
    {"invalid utf8: overlong",
     "a\xC0\xAF"
     "b",
     CP_SINGLEBYTE, LE::CRLF},
    {"invalid utf8: surrogate", "\xED\xA0\x80", CP_SINGLEBYTE, LE::CRLF},
    {"invalid utf8: cut at end", "x \xE2\x82", CP_SINGLEBYTE, LE::CRLF},
    {"no final line end", "a\r\nb", CP_UTF8, LE::CRLF},
    {"lone CR at end", "a\nb\n\r", CP_UTF8, LE::LF},
    {"CR CR LF", "a\r\r\nb\r\r\n", CP_UTF8, LE::CRLF},
    {"rich-text markup", "{\\rtf1\\ansi {\\b bold}}\r\n", CP_UTF8, LE::CRLF},
    {"1 MB line", std::string(1 << 20, 'x') + "\r\ny", CP_UTF8, LE::CRLF},
};

class StreamRoundTrip : public EditorTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamRoundTrip, BytesOutAreBytesIn) {
  const StreamCase& c = GetParam();
  // Set first, so that the unmodified state checked below must come from the load.
  ctrl->SetModify(TRUE);
  ctrl->StreamInBytes(c.bytes);
  EXPECT_EQ(ctrl->StreamOutBytes(), c.bytes);
  EXPECT_EQ(ctrl->GetBufferView(), c.bytes);
  EXPECT_EQ(ctrl->GetTextLength(), static_cast<long>(c.bytes.size()));
  EXPECT_EQ(ctrl->GetCodePage(), c.codePage);
  EXPECT_EQ(ctrl->GetLineEndStyle(), c.lineEnd);
  EXPECT_FALSE(ctrl->GetModify());
  EXPECT_FALSE(ctrl->CanUndo());
  // Starting at -1 means the zeros expected below can only have been written by GetSel.
  long start = -1, end = -1;
  ctrl->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StreamRoundTrip, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                           // GoogleTest names may hold only letters, digits and underscores, so
                           // "mixed, LF most" becomes "mixed__LF_most". Case names must still
                           // differ after this, or the suite cannot be registered.
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST_F(EditorTest, RealMapsRoundTripAndSplitIntoTheSameLines) {
  QDirIterator it(QString::fromStdString(testing_support::MapsDir()), {QStringLiteral("*.map")}, QDir::Files,
                  QDirIterator::Subdirectories);
  int maps = 0;
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray data = f.readAll();
    const std::string bytes(data.constData(), static_cast<std::size_t>(data.size()));
    ctrl->StreamInBytes(bytes);
    SCOPED_TRACE(f.fileName().toStdString());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole maps.
    EXPECT_TRUE(ctrl->StreamOutBytes() == bytes);
    const auto lines = linemodel::SplitLines(bytes);
    ASSERT_EQ(ctrl->GetLineCount(), static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); i += 97) {
      EXPECT_EQ(ctrl->LineIndex(static_cast<int>(i)), static_cast<long>(lines[i].begin));
      EXPECT_EQ(testing_support::LineWithCrLf(*ctrl, static_cast<int>(i)),
                linemodel::LineForTools(bytes, lines[i], i + 1 == lines.size()));
    }
    ++maps;
  }
  // Without this, a wrong or empty maps directory would pass with the loop never entered.
  EXPECT_GT(maps, 0);
}

TEST_F(EditorTest, EnterEndsLinesInTheMapsStyle) {
  const struct {
    std::string loaded;
    std::string afterEnter;
  } cases[] = {
      {"ab\nc\n", "a\nb\nc\n"},
      {"ab\rc\r", "a\rb\rc\r"},
      {"ab\r\nc\r\n", "a\r\nb\r\nc\r\n"},
      {"ab", "a\r\nb"},
  };
  // One control serves all the cases, so each load must also replace the line-end style of the one
  // before. The last text has no line end to follow, and Enter gives CR LF.
  for (const auto& c : cases) {
    ctrl->StreamInBytes(c.loaded);
    ctrl->SetSel(1, 1);
    ctrl->GetWidget()->setFocus();
    QTest::keyClick(ctrl->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(), c.afterEnter);
    EXPECT_TRUE(ctrl->GetModify());
  }
}

}  // namespace
