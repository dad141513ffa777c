#include "platform/editor/TextPatch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/editor/Utf8Validity.h"

namespace {

void PutNumber(std::string& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

std::size_t TakeNumber(const char*& p) {
  std::size_t n = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*p++);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return n;
  }
}

// Length of the common start of a and b, compared in blocks, then in words: a map's edits
// are a few hundred bytes apart, so the last block is a large part of each comparison.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  constexpr std::size_t kBlock = 256;
  std::size_t i = 0;
  while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little)
        return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
      break;
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// Length of the common end of a and b, at most limit.
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t i = 0;
  while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

constexpr std::size_t kNone = std::string_view::npos;

// The end of the line end at or after from, or kNone when there is none; a CR at the end of
// text that may go on could still be the first half of a CR LF, so it counts as none.
std::size_t LineEndAfter(std::string_view text, std::size_t from, bool complete) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin + from; p < end; ++p) {
    if (*p == '\n') return static_cast<std::size_t>(p - begin) + 1;
    if (*p != '\r') continue;
    if (p + 1 < end) return static_cast<std::size_t>(p - begin) + (p[1] == '\n' ? 2 : 1);
    return complete ? text.size() : kNone;
  }
  return kNone;
}

}  // namespace

void TextPatch::Add(std::size_t oldPos, std::string_view oldBytes, std::string_view newBytes) {
  PutNumber(m_data, oldPos - m_oldEnd);
  PutNumber(m_data, oldBytes.size());
  PutNumber(m_data, newBytes.size());
  m_data.append(oldBytes);
  m_data.append(newBytes);
  m_oldEnd = oldPos + oldBytes.size();
  m_growth += static_cast<long long>(newBytes.size()) - static_cast<long long>(oldBytes.size());
  ++m_count;
}

bool TextPatch::Reader::Next(Edit& edit) {
  if (m_p >= m_end) return false;
  edit.oldPos = m_oldEnd + TakeNumber(m_p);
  const std::size_t oldLength = TakeNumber(m_p);
  const std::size_t newLength = TakeNumber(m_p);
  edit.oldBytes = std::string_view(m_p, oldLength);
  edit.newBytes = std::string_view(m_p + oldLength, newLength);
  m_p += oldLength + newLength;
  m_oldEnd = edit.oldPos + oldLength;
  return true;
}

void TextPatchBuilder::Put(std::string_view piece) {
  if (m_pending.empty()) {
    const std::size_t taken = Settle(piece, false);
    m_pending.assign(piece.substr(taken));
    return;
  }
  m_pending.append(piece);
  m_pending.erase(0, Settle(m_pending, false));
}

TextPatch TextPatchBuilder::Finish() {
  Settle(m_pending, true);
  m_pending.clear();
  return std::move(m_patch);
}

std::size_t TextPatchBuilder::Settle(std::string_view in, bool final) {
  std::size_t taken = 0;
  for (;;) {
    const std::string_view rest = in.substr(taken);
    const std::string_view oldRest = m_old.substr(m_at);
    if (rest.empty() && (!final || oldRest.empty())) return taken;
    const std::size_t m = CommonPrefix(oldRest, rest);
    if (m == rest.size() && (!final || m == oldRest.size())) {
      m_at += m;
      return taken + m;
    }
    // The edit starts at the first difference, or before it on the first byte of a
    // character or of a CR LF; only bytes both texts share are taken back.
    std::size_t p = m;
    auto midCharacter = [](std::string_view s, std::size_t i) { return i < s.size() && IsContinuationByte(s[i]); };
    while (p > 0 && (midCharacter(oldRest, p) || midCharacter(rest, p) || oldRest[p - 1] == '\r')) --p;
    const std::size_t oi = m_at + p;
    const std::size_t nj = taken + p;
    // It ends where the lines that hold the difference end.
    std::size_t oEnd = LineEndAfter(m_old, oi, true);
    std::size_t nEnd = LineEndAfter(in, nj, final);
    if (oEnd == kNone || nEnd == kNone) {
      if (!final) {
        m_at = oi;
        return nj;
      }
      oEnd = m_old.size();
      nEnd = in.size();
    }
    std::size_t s = CommonSuffix(m_old.substr(oi, oEnd - oi), in.substr(nj, nEnd - nj), std::min(oEnd - oi, nEnd - nj));
    while (s > 0 && (midCharacter(m_old, oEnd - s) || midCharacter(in, nEnd - s) || m_old[oEnd - s] == '\n')) --s;
    m_patch.Add(oi, m_old.substr(oi, oEnd - s - oi), in.substr(nj, nEnd - s - nj));
    m_at = oEnd;
    taken = nEnd;
  }
}
