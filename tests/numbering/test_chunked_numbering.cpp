#include "tools/numbering/NumberBrushes.h"
#include "tools/numbering/ParallelNumbering.h"

#include "platform/core/LineModel.h"
#include "tools/numbering/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>
#include "Fixtures.h"

namespace {

namespace fs = std::filesystem;
using linemodel::LineEnd;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every real map, and small texts with the awkward lines: one-line blocks,
// old comments, lone CR and LF, a brace as the last byte.
std::vector<std::pair<std::string, std::string>> Inputs() {
  std::vector<std::pair<std::string, std::string>> inputs = {
      {"one-line blocks and old comments",
       "{ \"a\" \"b\" } { \"c\" \"d\" }\r\n{ // [QZ] Entity 9 \n{\r{ x\n}\r\n} // [QZ] {\n{"},
      {"brace at the end of every line", "{\n{\n{\n}\n}\n}\n{\r\n{\r\n}\r\n}"},
      {"empty text", ""},
      {"only line ends", "\r\n\r\n\n\r\r"},
  };
  const fs::path root = testing_support::MapsDir();
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".map")
      inputs.emplace_back(entry.path().lexically_relative(root).generic_string(), ReadBytes(entry.path()));
  return inputs;
}

struct Chunked {
  std::string numbered;
  std::string input;
  int chunks = 0;
  bool chunkEndsInsideALine = false;
};

Chunked NumberInChunks(std::string_view text, std::string_view lineEnd, std::size_t chunkBytes,
                       bool splitLongLines = false, NumberingObserver* observer = nullptr) {
  Chunked result;
  ChunkedNumbering how;
  how.lineEnd = lineEnd;
  how.chunkBytes = chunkBytes;
  how.splitLongLines = splitLongLines;
  how.observer = observer;
  NumberBrushesInChunks(
      text,
      [&](std::string_view numbered, std::string_view input) {
        result.numbered.append(numbered);
        result.input.append(input);
        ++result.chunks;
        const std::size_t end = result.input.size();
        if (end < text.size() && (text[end - 1] != '\n' && text[end - 1] != '\r')) result.chunkEndsInsideALine = true;
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n') result.chunkEndsInsideALine = true;
        return true;
      },
      how);
  return result;
}

TEST(ChunkedNumbering, EqualsTheWholeTextJoinedInEachStyle) {
  for (const auto& [name, text] : Inputs()) {
    SCOPED_TRACE(name);
    const std::string whole = NumberBrushes(text);
    for (const LineEnd style : {LineEnd::CRLF, LineEnd::LF, LineEnd::CR}) {
      const std::string expected = linemodel::JoinLines(whole, style);
      for (const std::size_t chunkBytes : {std::size_t(1), std::size_t(3), std::size_t(64), std::size_t(4) << 20}) {
        SCOPED_TRACE(testing::Message() << "style " << int(style) << ", chunks of " << chunkBytes);
        const Chunked chunked = NumberInChunks(text, linemodel::LineEndChars(style), chunkBytes);
        ASSERT_TRUE(chunked.numbered == expected);
        ASSERT_TRUE(chunked.input == text);
        EXPECT_FALSE(chunked.chunkEndsInsideALine);
        if (chunkBytes == 1 && text.size() > 1) {
          EXPECT_GT(chunked.chunks, 1);
        }
      }
    }
  }
}

TEST(ChunkedNumbering, SinkStopsItAndProgressCountsLines) {
  const std::string text = "{\r\n{\r\n}\r\n}\r\n{\r\n}";
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  int chunks = 0;
  ChunkedNumbering how;
  how.chunkBytes = 4;
  how.progress = [&](std::size_t index, std::size_t count) { reports.emplace_back(index, count); };
  EXPECT_FALSE(NumberBrushesInChunks(
      text, [&](std::string_view, std::string_view) { return ++chunks < 2; }, how));
  EXPECT_EQ(chunks, 2);
  EXPECT_EQ(reports, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 6}, {1, 6}}));

  reports.clear();
  EXPECT_TRUE(NumberBrushesInChunks(
      text, [](std::string_view, std::string_view) { return true; }, how));
  // One line a chunk, the last two together (they fit in four bytes).
  EXPECT_EQ(reports.size(), 5u);
  EXPECT_EQ(reports.back(), (std::pair<std::size_t, std::size_t>{4, 6}));
}

// The blocks an observer is told of, as the comments they get.
class CommentsOfBlocks : public NumberingObserver {
 public:
  void BlockOpened(const NumberedBlock& block) override {
    if (block.label == NumberedBlock::Label::None) return;
    std::string text = block.label == NumberedBlock::Label::Entity
                           ? "Entity " + std::to_string(block.entity)
                           : "Brush " + std::to_string(block.entity) + "-" + std::to_string(block.brush);
    comments.push_back({text, block.line, block.column, block.offset});
  }
  void BlockClosed(std::int64_t, std::size_t offset) override { closes.push_back(offset); }

  struct Comment {
    std::string text;
    std::size_t line, column, offset;
  };
  std::vector<Comment> comments;
  std::vector<std::size_t> closes;
};

// The comments of a numbered text in order, with their line and, when a
// comment is alone on its line right after a brace, that brace's column
// (npos otherwise).
std::vector<CommentsOfBlocks::Comment> CommentsIn(std::string_view numbered) {
  std::vector<CommentsOfBlocks::Comment> comments;
  std::size_t line = 0, lineStart = 0;
  for (std::size_t i = 0; i < numbered.size(); ++i) {
    if (numbered[i] == '\n' || (numbered[i] == '\r' && (i + 1 == numbered.size() || numbered[i + 1] != '\n'))) {
      ++line;
      lineStart = i + 1;
    } else if (numbered.compare(i, 9, " // [QZ] ") == 0) {
      std::size_t end = i + 9;
      while (end < numbered.size() && numbered[end] != ' ' && numbered[end] != '\r' && numbered[end] != '\n') ++end;
      std::string text(numbered.substr(i + 9, end - i - 9));
      if (text == "Entity" || text == "Brush") {
        ++end;
        while (end < numbered.size() && numbered[end] != ' ' && numbered[end] != '\r' && numbered[end] != '\n') ++end;
        text = std::string(numbered.substr(i + 9, end - i - 9));
      }
      const std::size_t column = i > lineStart && numbered[i - 1] == '{' ? i - 1 - lineStart : std::string::npos;
      comments.push_back({text, line, column, 0});
      i = end - 1;
    }
  }
  for (std::size_t i = 0; i < comments.size(); ++i)
    if ((i > 0 && comments[i - 1].line == comments[i].line) ||
        (i + 1 < comments.size() && comments[i + 1].line == comments[i].line))
      comments[i].column = std::string::npos;
  return comments;
}

TEST(ChunkedNumbering, ObserverSeesEveryNumberedBraceWhereItStands) {
  for (const auto& [name, text] : Inputs()) {
    if (text.find("// [QZ]") != std::string::npos) continue;
    SCOPED_TRACE(name);
    CommentsOfBlocks observer;
    ChunkedNumbering how;
    how.chunkBytes = 100;
    how.observer = &observer;
    NumberBrushesInChunks(
        text, [](std::string_view, std::string_view) { return true; }, how);
    const std::vector<CommentsOfBlocks::Comment> expected = CommentsIn(NumberBrushes(text));
    ASSERT_EQ(observer.comments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& seen = observer.comments[i];
      ASSERT_EQ(seen.text, expected[i].text) << i;
      ASSERT_EQ(seen.line, expected[i].line) << seen.text;
      ASSERT_EQ(text[seen.offset], '{') << seen.text;
      if (expected[i].column != std::string::npos) {
        ASSERT_EQ(seen.column, expected[i].column) << seen.text;
      }
    }
    for (const std::size_t offset : observer.closes) ASSERT_EQ(text[offset], '}');
  }
}

}  // namespace

namespace {

// Plain text passes in runs of 64 bytes: a brace, a quote, a slash or a line
// end at every place in and around such a run must give what the byte-by-byte
// steps give (a progress report turns the runs off).
TEST(ChunkedNumbering, RunsOfPlainTextAgreeWithTheByteSteps) {
  const std::vector<std::string> specials = {
      "{\r\n", "{\n", "{\r", "}",    "\"",     "\"a{ b\"", "//",      "// [QZ] Brush 0-0",
      "/x",    "\r",  "\n",  "\r\n", "{ x } ", "{}",       "{ \t\r\n"};
  const NumberingProgress ignore = [](std::size_t, std::size_t) {};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at < 140; ++at) {
      for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        std::string text = std::string("{") + lineEnd + "\"classname\" \"worldspawn\"" + lineEnd;
        for (std::size_t i = 0; i < at; ++i) text.push_back(i % 29 == 28 ? lineEnd[0] : char('a' + i % 26));
        text += special + std::string(150, 'z') + "{ } " + lineEnd + "}" + lineEnd + std::string(70, 'q');
        SCOPED_TRACE(testing::Message() << "'" << special << "' after " << at << " bytes");
        const std::string whole = NumberBrushes(text);
        ASSERT_EQ(whole, NumberBrushes(text, ignore));
        const std::string expected = linemodel::JoinLines(whole, linemodel::DetectLineEnd(text));
        const std::string style(linemodel::LineEndChars(linemodel::DetectLineEnd(text)));
        for (const std::size_t chunkBytes : {std::size_t(1), std::size_t(100), std::size_t(4) << 20})
          ASSERT_EQ(NumberInChunks(text, style, chunkBytes).numbered, expected) << chunkBytes;
      }
    }
  }
}

}  // namespace

namespace {

// Long lines cut into pieces at every place (pieces of one byte) and at
// others: the pieces give the text and the blocks of whole lines, also where
// a cut falls inside a brace's whitespace, an old comment or a quote.
TEST(ChunkedNumbering, LinesCutAnywhereGiveTheSameTextAndBlocks) {
  std::vector<std::pair<std::string, std::string>> inputs = Inputs();
  for (const char* text : {"x { y }   \t  \r\nz { \"a\" } {  \n", "{  // [QZ] Brush 1-2\r\n{ \t // [QZ]\r\n{}\r\n",
                           "\"q{ \" {   \n\"a\" \"{ \" { \"b\" }\n", "a//b{ \n{ // c\n{ /x/ {\r\n{ /",
                           "{ { { } } } { } \t\n{ a { b } c } \r\n"})
    inputs.emplace_back(text, text);
  for (const auto& [name, text] : inputs) {
    SCOPED_TRACE(name);
    const std::string whole = NumberBrushes(text);
    CommentsOfBlocks unsplit;
    NumberInChunks(text, "\r\n", std::size_t(4) << 20, false, &unsplit);
    const bool small = text.size() < 4096;
    for (const std::size_t chunkBytes :
         small ? std::vector<std::size_t>{1, 2, 3, 5, 8, 64} : std::vector<std::size_t>{7, 100, 1000}) {
      SCOPED_TRACE(testing::Message() << "pieces of " << chunkBytes);
      for (const LineEnd style : {LineEnd::CRLF, LineEnd::LF, LineEnd::CR}) {
        const Chunked chunked = NumberInChunks(text, linemodel::LineEndChars(style), chunkBytes, true);
        ASSERT_TRUE(chunked.numbered == linemodel::JoinLines(whole, style));
        ASSERT_TRUE(chunked.input == text);
      }
      CommentsOfBlocks split;
      NumberInChunks(text, "\r\n", chunkBytes, true, &split);
      ASSERT_EQ(split.comments.size(), unsplit.comments.size());
      for (std::size_t i = 0; i < split.comments.size(); ++i) {
        ASSERT_EQ(split.comments[i].text, unsplit.comments[i].text);
        ASSERT_EQ(split.comments[i].offset, unsplit.comments[i].offset);
        ASSERT_EQ(split.comments[i].line, unsplit.comments[i].line);
        ASSERT_EQ(split.comments[i].column, unsplit.comments[i].column);
      }
      ASSERT_EQ(split.closes, unsplit.closes);
    }
  }
}

}  // namespace

namespace {

// Each way of classifying 64 bytes that this processor runs finds every
// brace, slash, quote, CR and LF, at every place of a block.
TEST(ChunkedNumbering, EveryClassifierFindsTheBytesTheNumberingLooksAt) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back("{}/\"\r\nab \x80\xff\x7b\x7d"[(i * 7 + i / 13) % 14]);
  for (const numbering_detail::ByteClassifier classify : numbering_detail::RunnableClassifiers()) {
    for (std::size_t at = 0; at + 64 <= bytes.size(); at += 3) {
      const numbering_detail::ByteClasses k = classify(bytes.data() + at);
      for (unsigned i = 0; i < 64; ++i) {
        const char c = bytes[at + i];
        const auto bit = [&](std::uint64_t mask) { return ((mask >> i) & 1) != 0; };
        ASSERT_EQ(bit(k.braces), c == '{' || c == '}') << at + i;
        ASSERT_EQ(bit(k.slash), c == '/') << at + i;
        ASSERT_EQ(bit(k.quote), c == '"') << at + i;
        ASSERT_EQ(bit(k.cr), c == '\r') << at + i;
        ASSERT_EQ(bit(k.lf), c == '\n') << at + i;
      }
    }
  }
}

}  // namespace

namespace {

// Each plain runner this processor runs passes the same run as the plainest one, from every
// place of a text with braces, comments (with and without an old one), quotes and every
// kind of line end, in each style and inside a quote or not.
TEST(ChunkedNumbering, EveryPlainRunnerPassesTheSameRun) {
  std::string text;
  const char* const pieces[] = {"( 1 2 3 ) TEX 0 0\r\n",    "\"k\" \"v\"\n",  "// c\r\n", "{\r\n",   "}\n", "a\rb",
                                "// x // [QZ] Brush 1-2\n", "\"q // n\"\r\n", "x/y\n",    "\r\n\r\n"};
  for (int i = 0; i < 600; ++i) text += pieces[(i * 7 + i / 11) % std::size(pieces)];
  const std::vector<numbering_detail::PlainRunner> runners = numbering_detail::RunnablePlainRunners();
  const char* const end = text.data() + text.size();
  for (const LineEnd style : {LineEnd::CRLF, LineEnd::LF, LineEnd::CR}) {
    for (const bool quoted : {false, true}) {
      for (std::size_t at = 0; at < text.size(); at += 5) {
        const numbering_detail::PlainRun expected = runners.front()(text.data() + at, end, style, quoted);
        for (const numbering_detail::PlainRunner run : runners) {
          const numbering_detail::PlainRun got = run(text.data() + at, end, style, quoted);
          ASSERT_EQ(got.stop, expected.stop) << at;
          ASSERT_EQ(got.lineEnds, expected.lineEnds) << at;
          if (got.lineEnds) {
            ASSERT_EQ(got.lastLine, expected.lastLine) << at;
          }
          ASSERT_EQ(got.quoted, expected.quoted) << at;
        }
      }
    }
  }
}

// Numbered on several threads in chunks of any size, a text gives what one thread gives it in
// the style most of its lines end in; every byte goes to the sink once, in order, and the
// first pass lets go of every byte.
TEST(ParallelNumbering, EqualsTheNumberingOnOneThread) {
  std::vector<std::pair<std::string, std::string>> inputs = Inputs();
  std::string longLine = "{\n\"k\" \"";
  longLine.append(5000, 'x');
  longLine += "{ } // [QZ] Brush 1-1 {\n}\n} { \n\"a\" \"b\"\n}\n";
  inputs.insert(
      inputs.end(),
      {
          {"a line longer than many chunks", longLine + longLine},
          {"lone CR only", "{\r{\r( 1 2 3 ) T\r}\r}\r{\r}"},
          {"braces beside whitespace of every kind", "\t{ \t\n \v{\f\n}\t\r\n{\v\n} \n}\r\n{\t"},
          {"braces in quotes, comments and after old comments",
           "{\n\"m\" \"{\"\n// {\n\"x\" // [QZ] Entity 2 {\n{ \"}\" }\n}\n}\n"},
          {"more closed than opened, and deeper than brushes", "}\n}\n{\n{\n{\n{\n{\n}\n}\n}\n{\n}\n}\n}\n}\n}\n{\n}"},
          {"a brace as the last byte", "{\n}\n{"},
      });
  for (const auto& [name, text] : inputs) {
    SCOPED_TRACE(name);
    const std::string expected = linemodel::JoinLines(NumberBrushes(text), linemodel::DetectLineEnd(text));
    std::vector<std::size_t> sizes = {64, 4096, ParallelNumbering{}.chunkBytes};
    if (text.size() < 20000) sizes.insert(sizes.end(), {1, 2, 7});
    for (const unsigned helpers : {0u, 3u}) {
      for (const std::size_t chunkBytes : sizes) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers, chunks of " << chunkBytes);
        std::string numbered, input;
        std::size_t renumbered = 0;
        std::vector<bool> read(text.size());
        std::mutex reading;
        ParallelNumbering how;
        how.renumbered = &renumbered;
        how.helpers = helpers;
        how.chunkBytes = chunkBytes;
        how.read = [&](std::size_t begin, std::size_t end) {
          std::lock_guard<std::mutex> lock(reading);
          ASSERT_LE(end, text.size());
          for (std::size_t i = begin; i < end; ++i) read[i] = true;
        };
        ASSERT_TRUE(NumberBrushesInParallel(
            text,
            [&](std::string_view out, std::string_view in) {
              numbered.append(out);
              input.append(in);
              return true;
            },
            how));
        ASSERT_TRUE(numbered == expected);
        ASSERT_TRUE(input == text);
        EXPECT_EQ(renumbered, 0u);  // the first pass counted every chunk's blocks right
        EXPECT_EQ(std::count(read.begin(), read.end(), false), 0);
      }
    }
  }
}

// A sink that stops the work stops it: nothing more is handed over, and false comes back.
TEST(ParallelNumbering, SinkStopsIt) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "{\n( 1 2 3 ) T 0 0\n}\n";
  ParallelNumbering how;
  how.helpers = 3;
  how.chunkBytes = 100;
  int calls = 0;
  EXPECT_FALSE(NumberBrushesInParallel(
      text, [&](std::string_view, std::string_view) { return ++calls < 5; }, how));
  EXPECT_EQ(calls, 5);
}

}  // namespace
