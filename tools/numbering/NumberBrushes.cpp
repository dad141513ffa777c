/*
 * Drives a Numberer over a map's text, taken from a line source, from one whole view, or piece by
 * piece into a sink. The first two gather the full result in a string; the chunked form reuses one
 * buffer and hands on what is settled after each piece. Block counts go in and come back by
 * reference, so numbering can resume where an earlier span ended. Input must be fed in text order,
 * with Finish after the text's last byte.
 */
#include "tools/numbering/NumberBrushes.h"

#include "tools/numbering/ByteScan.h"
#include "tools/numbering/Numberer.h"

#include <algorithm>

using numbering_detail::Numberer;

namespace {

// Line ends plus one: empty text is one line, and "a\r\nb\r\n" is three, since CR LF is one end
// and the empty rest counts.
std::size_t CountLines(std::string_view text) {
  using namespace numbering_detail;
  std::size_t lines = 1;
  const char* p = text.data();
  const char* const end = p + text.size();
  while ((p = FindAny<'\r', '\n'>(p, end)) != end) {
    p += LineEndLength(p, end);
    ++lines;
  }
  return lines;
}

// Only a reservation, to save regrowth: 1600 bytes give 1600 + 100 + 64 = 1764, and denser braces
// still make the string grow.
std::size_t ExpectedSize(std::size_t bytes) { return bytes + bytes / 16 + 64; }

}  // namespace

std::string NumberBrushes(const NumberingLineSource& lines, const NumberingProgress& progress) {
  const std::size_t count = lines.LineCount();
  std::string out;
  Numberer numberer(out);
  for (std::size_t i = 0; i < count; ++i) {
    if (progress) progress(i, count);
    numberer.Feed(lines.LineContent(i));
    if (i + 1 < count)
      numberer.EndLine();
    else
      numberer.Finish();
  }
  return out;
}

std::string NumberBrushes(std::string_view text, const NumberingProgress& progress) {
  std::string out;
  out.reserve(ExpectedSize(text.size()));
  Numberer numberer(out);
  if (progress) {
    const std::size_t count = CountLines(text);
    progress(0, count);
    numberer.ReportLines(&progress, count);
  }
  numberer.Feed(text);
  numberer.Finish();
  return out;
}

std::size_t WholeLinesChunkEnd(std::string_view text, std::size_t begin, std::size_t chunkBytes) {
  const std::size_t size = text.size();
  if (chunkBytes == 0) chunkBytes = 1;
  if (size - begin <= chunkBytes) return size;
  const char* const data = text.data();
  // The last line end in the window; a CR that the window cuts from its LF
  // takes the LF along.
  for (std::size_t i = begin + chunkBytes; i > begin; --i) {
    const char c = data[i - 1];
    if (c == '\n') return i;
    // data[i] is within the text, as the early return leaves i < size. For "ab\r\ncd" with 3 bytes
    // the window ends after the CR, and the chunk ends at 4.
    if (c == '\r') return data[i] == '\n' ? i + 1 : i;
  }
  const char* const end = data + size;
  const char* const e = numbering_detail::FindAny<'\r', '\n'>(data + begin + chunkBytes, end);
  return e == end ? size : static_cast<std::size_t>(e + numbering_detail::LineEndLength(e, end) - data);
}

namespace numbering_detail {

// When the sink refuses a chunk, blocks keeps its counts from before the span.
bool NumberSpan(std::string_view text, std::size_t begin, std::size_t end, BlockCount& blocks,
                const TextChunkSink& sink, const ChunkedNumbering& how, std::string& out) {
  out.clear();
  const std::size_t chunk = std::min(end - begin, how.chunkBytes);
  out.reserve(chunk + chunk / 4 + 64);
  Numberer numberer(out, {how.lineEnd, how.lineEnd});
  numberer.StartFrom(blocks);
  numberer.ReportBlocks(how.observer, text.data());
  numberer.LookAheadUpTo(text.data() + text.size());
  const std::size_t count = how.progress ? CountLines(text) : 0;
  // A piece of 0 bytes would leave begin in place and the loop endless.
  const std::size_t pieceBytes = std::max<std::size_t>(how.chunkBytes, 1);
  const std::string_view span = text.substr(0, end);
  bool inLine = false;  // the chunk goes on with a line cut by the last one
  // The body runs once even for empty text, so that Finish is still reached.
  do {
    // A line with no end in the window is cut at the window's end, where
    // no CR LF can stand (and the rest of the line is not looked at yet).
    const char* const window = text.data() + begin;
    const bool cut = how.splitLongLines && end - begin > pieceBytes &&
                     FindAny<'\r', '\n'>(window, window + pieceBytes) == window + pieceBytes;
    const std::size_t last = cut ? begin + pieceBytes : WholeLinesChunkEnd(span, begin, how.chunkBytes);
    if (how.progress) how.progress(numberer.LineIndex(), count);
    const std::string_view input = text.substr(begin, last - begin);
    numberer.Feed(input, inLine);
    if (last == text.size()) numberer.Finish();
    // While a comment waits for its line's end, the blanks and comment it must be inserted before
    // stay in out; once sent, they could no longer be moved behind it.
    const std::size_t ready = out.size() - (last == text.size() ? 0 : numberer.HeldBack());
    if (!sink(std::string_view(out).substr(0, ready), input)) return false;
    out.erase(0, ready);
    inLine = cut;
    begin = last;
  } while (begin < end);
  blocks = numberer.Blocks();
  return true;
}

}  // namespace numbering_detail

bool NumberBrushesInChunks(std::string_view text, const TextChunkSink& sink, const ChunkedNumbering& how) {
  std::string out;
  numbering_detail::BlockCount blocks;
  return numbering_detail::NumberSpan(text, 0, text.size(), blocks, sink, how, out);
}
