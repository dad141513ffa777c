#include "tools/numbering/StripAnnotations.h"

#include <algorithm>

#include "tools/numbering/Annotations.h"
#include "tools/numbering/ByteScan.h"

namespace {

using namespace numbering_detail;

// The end of "// [QZ] Entity N" or "// [QZ] Brush N-M" at p, or p.
const char* SkipComment(const char* p, const char* end) {
  return p + annotations::PatternLength(std::string_view(p, static_cast<std::size_t>(end - p)));
}

// Where the whitespace that ends [p, end) begins, when the line's tail at p
// holds only written comments, each after one space, and then whitespace;
// nullptr otherwise.
const char* WrittenCommentsEnd(const char* p, const char* end) {
  for (;;) {
    const char* q = SkipComment(p, end);
    if (q == p) return nullptr;
    if (q + 1 < end && q[0] == ' ' && MarkerAt(q + 1, end)) {
      p = q + 1;
      continue;
    }
    for (const char* w = q; w < end; ++w)
      if (!IsWhitespace(static_cast<unsigned char>(*w))) return nullptr;
    return q;
  }
}

// Appends the stripped form of [begin, end), whole lines, to out. False
// when there was nothing to strip (out is then unchanged).
bool StripLines(const char* begin, const char* end, std::string& out) {
  const char* marker = FindMarker(begin, end);
  if (marker == end) return false;
  const char* copyFrom = begin;
  while (marker != end) {
    const char* const lineTextEnd = FindAny<'\r', '\n'>(marker, end);
    const char* const written = marker > begin && marker[-1] == ' ' ? WrittenCommentsEnd(marker, lineTextEnd) : nullptr;
    if (written) {
      out.append(copyFrom, static_cast<std::size_t>(marker - 1 - copyFrom));
      copyFrom = written;  // the whitespace after the comments stays
    } else {
      out.append(copyFrom, static_cast<std::size_t>(marker - copyFrom));
      copyFrom = lineTextEnd;
    }
    marker = FindMarker(lineTextEnd, end);
  }
  out.append(copyFrom, static_cast<std::size_t>(end - copyFrom));
  return true;
}

}  // namespace

std::string StripAnnotations(std::string_view text) {
  std::string out;
  if (!StripLines(text.data(), text.data() + text.size(), out)) out.assign(text);
  return out;
}

namespace {

// Strips one line longer than a chunk, from begin, in pieces of about chunkBytes, each
// output a part of the input itself; nothing is read far ahead of the sink, so a map of
// one huge line is stripped in bounded memory, its pages given back behind the sink as
// with short lines. The offset after the line's line end, or npos when the sink stopped.
std::size_t StripLongLine(std::string_view text, std::size_t begin, const TextChunkSink& sink, std::size_t chunkBytes) {
  constexpr std::size_t kStopped = std::string_view::npos;
  const char* const data = text.data();
  const char* const end = data + text.size();
  const char* const lineStart = data + begin;
  const auto give = [&](const char* from, const char* to, bool kept) {
    const std::string_view input(from, static_cast<std::size_t>(to - from));
    return sink(kept ? input : std::string_view(), input);
  };
  // The line end at e goes out as it is; the line is done.
  const auto finish = [&](const char* e) -> std::size_t {
    if (e == end) return text.size();
    const char* const after = e + LineEndLength(e, end);
    return give(e, after, true) ? static_cast<std::size_t>(after - data) : kStopped;
  };
  const char* p = lineStart;
  bool dropping = false;  // from a marker that is not a written comment to the line end
  for (;;) {
    const char* const pieceEnd = p + std::min(chunkBytes, static_cast<std::size_t>(end - p));
    // A marker that begins in the piece or just after it is found whole, so that the space
    // before it is still in this piece when the comments go with it.
    const char* const reach =
        pieceEnd + std::min(annotations::kMarker.size(), static_cast<std::size_t>(end - pieceEnd));
    const char* const lineEnd = FindAny<'\r', '\n'>(p, reach);
    const char* const marker = dropping ? lineEnd : FindMarker(p, lineEnd);
    if (marker == lineEnd) {
      const char* const to = lineEnd < pieceEnd || lineEnd == end ? lineEnd : pieceEnd;
      if (!give(p, to, !dropping)) return kStopped;
      if (to == lineEnd) return finish(lineEnd);
      p = to;
      continue;
    }
    // Written comments, each after one space, and only whitespace after them to the line
    // end: the space and the comments go, the whitespace stays.
    const char* written = nullptr;
    if (marker > lineStart && marker[-1] == ' ') {
      const char* q = marker;
      for (;;) {
        const char* const after = SkipComment(q, end);
        if (after == q) break;
        q = after;
        if (q + 1 < end && q[0] == ' ' && MarkerAt(q + 1, end)) {
          ++q;
          continue;
        }
        const char* w = q;
        while (w < end && !IsLineEnd(*w) && IsWhitespace(static_cast<unsigned char>(*w))) ++w;
        if (w == end || IsLineEnd(*w)) written = q;
        break;
      }
    }
    if (written) {
      const std::string_view input(p, static_cast<std::size_t>(written - p));
      if (!sink(input.substr(0, static_cast<std::size_t>(marker - 1 - p)), input)) return kStopped;
      p = written;
      continue;
    }
    if (!give(p, marker, true)) return kStopped;
    p = marker;
    dropping = true;
  }
}

}  // namespace

bool StripAnnotationsInChunks(std::string_view text, const TextChunkSink& sink, std::size_t chunkBytes) {
  std::string out;
  std::size_t begin = 0;
  if (chunkBytes == 0) chunkBytes = 1;
  do {
    if (text.size() - begin > chunkBytes &&
        FindAny<'\r', '\n'>(text.data() + begin, text.data() + begin + chunkBytes) ==
            text.data() + begin + chunkBytes) {
      // No line end in the chunk: a line longer than a chunk, stripped in pieces.
      begin = StripLongLine(text, begin, sink, chunkBytes);
      if (begin == std::string_view::npos) return false;
      continue;
    }
    const std::size_t end = WholeLinesChunkEnd(text, begin, chunkBytes);
    const std::string_view input = text.substr(begin, end - begin);
    out.clear();
    const bool stripped = StripLines(input.data(), input.data() + input.size(), out);
    if (!sink(stripped ? std::string_view(out) : input, input)) return false;
    begin = end;
  } while (begin < text.size());
  return true;
}
