#include "tools/numbering/StripAnnotations.h"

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

bool StripAnnotationsInChunks(std::string_view text, const TextChunkSink& sink, std::size_t chunkBytes) {
  std::string out;
  std::size_t begin = 0;
  do {
    const std::size_t end = WholeLinesChunkEnd(text, begin, chunkBytes);
    const std::string_view input = text.substr(begin, end - begin);
    out.clear();
    const bool stripped = StripLines(input.data(), input.data() + input.size(), out);
    if (!sink(stripped ? std::string_view(out) : input, input)) return false;
    begin = end;
  } while (begin < text.size());
  return true;
}
