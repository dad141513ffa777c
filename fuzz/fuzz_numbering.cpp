// Number Brushes and the line model on arbitrary bytes: besides crashes and
// undefined behaviour, checks the properties the numbering promises.
#include "platform/core/LineModel.h"
#include "tests/numbering/CommentRemoval.h"
#include "tools/numbering/Annotations.h"
#include "tools/numbering/NumberBrushes.h"
#include "tools/numbering/ParallelNumbering.h"
#include "tools/numbering/StripAnnotations.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ends the process at the first broken property, which the fuzzer records as a crash together with
// its input.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

// Offers already split lines to the numbering, so that its line-source overload can be compared
// with the one taking a text. It copies nothing: both the text and the span vector must outlive
// it.
class SpanLines : public NumberingLineSource {
 public:
  SpanLines(std::string_view text, const std::vector<linemodel::LineSpan>& spans) : m_text(text), m_spans(spans) {}
  std::size_t LineCount() const override { return m_spans.size(); }
  std::string_view LineContent(std::size_t i) const override {
    // The length excludes the line end, which the span counts separately in endLength.
    return m_text.substr(m_spans[i].begin, m_spans[i].length);
  }

 private:
  std::string_view m_text;
  const std::vector<linemodel::LineSpan>& m_spans;
};

// Walks the spans with at as the end of the previous one, so a gap or an overlap fails at the line
// where it occurs. An empty text still has one line.
void CheckLineModel(std::string_view input, const std::vector<linemodel::LineSpan>& spans) {
  Check(!spans.empty(), "at least one line");
  std::size_t at = 0;
  std::string forTools;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const linemodel::LineSpan& span = spans[i];
    const bool last = i + 1 == spans.size();
    Check(span.begin == at, "lines follow each other");
    const std::string_view content = input.substr(span.begin, span.length);
    Check(content.find_first_of("\r\n") == std::string_view::npos, "no line end inside a line");
    const std::string_view end = input.substr(span.begin + span.length, span.endLength);
    // Only the last line lacks an end, so "a\n" is two lines, the second one empty.
    Check(last ? end.empty() : (end == "\r\n" || end == "\n" || end == "\r"), "line end");
    // Splitting CR LF into two ends would add an empty line and shift every later line number.
    Check(!(end == "\r" && span.begin + span.length + 1 < input.size() && input[span.begin + span.length + 1] == '\n'),
          "CR LF is one line end");
    at = span.begin + span.length + span.endLength;
    forTools += linemodel::LineForTools(input, span, last);
  }
  Check(at == input.size(), "lines cover the text");
  const std::string crlf = linemodel::JoinLines(input, linemodel::LineEnd::CRLF);
  Check(crlf == forTools, "joined lines equal the tools' lines");
  // A text with mixed line ends changes at the first joining, so own is compared with its own
  // rejoining, not with the input.
  const linemodel::LineEnd style = linemodel::DetectLineEnd(input);
  const std::string own = linemodel::JoinLines(input, style);
  Check(linemodel::JoinLines(own, style) == own, "joining twice changes nothing");
  Check(linemodel::SplitLines(own).size() == spans.size(), "joining keeps the line count");
}

// Numbering in chunks gives the whole text's result in each line-end style,
// and stripping that gives back the input in the same style.
void CheckChunks(std::string_view input, const std::string& first) {
  // Chunks of 1 to 13 bytes put borders inside lines, comments and CR LF pairs.
  const std::size_t chunkBytes = 1 + input.size() % 13;
  // Stripping can't tell markers the input already had from those just added, so the round trip is
  // checked only for input without any.
  const bool unnumbered = input.find(annotations::kMarker) == std::string_view::npos;
  for (const linemodel::LineEnd style : {linemodel::LineEnd::CRLF, linemodel::LineEnd::LF, linemodel::LineEnd::CR}) {
    const std::string expected = linemodel::JoinLines(first, style);
    std::string chunked, stripped;
    ChunkedNumbering how;
    how.lineEnd = linemodel::LineEndChars(style);
    how.chunkBytes = chunkBytes;
    NumberBrushesInChunks(
        input,
        [&](std::string_view numbered, std::string_view) {
          chunked.append(numbered);
          return true;
        },
        how);
    Check(chunked == expected, "numbering in chunks gives the same text");
    StripAnnotationsInChunks(
        chunked,
        [&](std::string_view out, std::string_view) {
          stripped.append(out);
          return true;
        },
        chunkBytes);
    Check(stripped == StripAnnotations(chunked), "stripping in chunks gives the same text");
    // The input is joined in the same style first, as its own line ends are not kept: "a\nb\r\n"
    // comes back as "a\nb\n" in LF style.
    if (unnumbered) Check(stripped == linemodel::JoinLines(input, style), "stripping gives back the input");
  }
}

// Numbering on several threads, in chunks of a size the input chooses, gives the whole
// text's result in the style most of its lines end in, and its first pass counts right.
void CheckParallel(std::string_view input, const std::string& first) {
  // An input of 100 bytes runs with one helper and chunks of 4 bytes. The output is appended
  // without a lock, so the check relies on the pieces arriving one at a time and in text order.
  std::string numbered;
  std::size_t renumbered = 0;
  ParallelNumbering how;
  how.helpers = static_cast<unsigned>(input.size() % 3);  // none too: the caller alone
  how.chunkBytes = 1 + input.size() % 97;
  how.renumbered = &renumbered;
  NumberBrushesInParallel(
      input,
      [&](std::string_view out, std::string_view) {
        numbered.append(out);
        return true;
      },
      how);
  Check(numbered == linemodel::JoinLines(first, linemodel::DetectLineEnd(input)),
        "numbering on threads gives the same text");
  // A chunk numbered again would still give the right text, so the comparison above can't notice a
  // wrong first count; this counter does.
  Check(renumbered == 0, "the first pass counts every chunk's blocks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<linemodel::LineSpan> spans = linemodel::SplitLines(input);
  CheckLineModel(input, spans);

  std::size_t reports = 0;
  // For three lines the calls must be (0, 3), (1, 3) and (2, 3). The check after the run catches
  // reports that stop early.
  const std::string first = NumberBrushes(input, [&](std::size_t index, std::size_t count) {
    Check(index == reports && count == spans.size(), "progress before each line");
    ++reports;
  });
  Check(reports == spans.size(), "progress for every line");
  Check(NumberBrushes(SpanLines(input, spans)) == first, "a line source gives the same text");

  // Input may already hold markers or odd comments, so the result has to be stable from the second
  // run on; nothing here requires the second to equal the first.
  const std::string second = NumberBrushes(first);
  const std::string third = NumberBrushes(second);
  Check(third == second, "a third run changes nothing after the second");

  // Uses the tests' own comment remover, so this check doesn't depend on StripAnnotations, which
  // CheckChunks covers. The whole-text result has CR LF line ends, hence the joined input.
  if (input.find(annotations::kMarker) == std::string_view::npos)
    Check(numbering_test::RemoveInsertedComments(first) == linemodel::JoinLines(input, linemodel::LineEnd::CRLF),
          "removing the comments gives back the input");

  CheckChunks(input, first);
  CheckParallel(input, first);
  return 0;
}
