#include "platform/core/LineModel.h"

#include <algorithm>
#include <cstring>

namespace linemodel {
namespace {

constexpr std::size_t npos = std::string_view::npos;

std::size_t Find(std::string_view bytes, std::size_t from, char c) {
  if (from >= bytes.size()) return npos;
  const void* hit = std::memchr(bytes.data() + from, c, bytes.size() - from);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data()) : npos;
}

struct EndCounts {
  std::size_t crlf = 0;
  std::size_t lf = 0;  // lone LF
  std::size_t cr = 0;  // lone CR
};

EndCounts CountEnds(std::string_view bytes) {
  EndCounts counts;
  const std::size_t allLf = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  for (std::size_t cr = Find(bytes, 0, '\r'); cr != npos; cr = Find(bytes, cr + 1, '\r')) {
    if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n')
      ++counts.crlf;
    else
      ++counts.cr;
  }
  counts.lf = allLf - counts.crlf;
  return counts;
}

}  // namespace

bool LineCursor::Next(LineSpan& span) {
  if (done_) return false;
  // The next CR and LF positions are kept between calls, so a text without CR (or without
  // LF) is searched for it once, not once per line.
  if (!crCached_ || (nextCr_ != npos && nextCr_ < pos_)) {
    nextCr_ = Find(bytes_, pos_, '\r');
    crCached_ = true;
  }
  if (!lfCached_ || (nextLf_ != npos && nextLf_ < pos_)) {
    nextLf_ = Find(bytes_, pos_, '\n');
    lfCached_ = true;
  }
  const std::size_t end = std::min(nextCr_, nextLf_);
  if (end == npos) {
    span = {pos_, bytes_.size() - pos_, 0};
    done_ = true;
    return true;
  }
  const std::size_t endLength = (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n') ? 2 : 1;
  span = {pos_, end - pos_, endLength};
  pos_ = end + endLength;
  return true;
}

std::vector<LineSpan> SplitLines(std::string_view bytes) {
  std::vector<LineSpan> lines;
  lines.reserve(CountLines(bytes));
  LineCursor cursor(bytes);
  LineSpan span;
  while (cursor.Next(span)) lines.push_back(span);
  return lines;
}

std::size_t CountLines(std::string_view bytes) {
  const EndCounts counts = CountEnds(bytes);
  return counts.crlf + counts.lf + counts.cr + 1;
}

LineEnd DetectLineEnd(std::string_view bytes) {
  const EndCounts counts = CountEnds(bytes);
  if (counts.crlf >= counts.lf && counts.crlf >= counts.cr) return LineEnd::CRLF;
  if (counts.lf >= counts.cr) return LineEnd::LF;
  return LineEnd::CR;
}

std::string_view LineEndChars(LineEnd style) {
  switch (style) {
    case LineEnd::LF:
      return "\n";
    case LineEnd::CR:
      return "\r";
    case LineEnd::CRLF:
      break;
  }
  return "\r\n";
}

std::string JoinLines(std::string_view text, LineEnd style) {
  const std::string_view end = LineEndChars(style);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  LineCursor cursor(text);
  LineSpan span;
  while (cursor.Next(span)) {
    out.append(text.data() + span.begin, span.length);
    if (span.endLength != 0) out.append(end);
  }
  return out;
}

std::string LineForTools(std::string_view bytes, const LineSpan& span, bool isLast) {
  std::string line(bytes.substr(span.begin, span.length));
  if (!isLast) line.append("\r\n");
  return line;
}

}  // namespace linemodel
