/*
 * Searches raw bytes for a pattern, forwards or backwards, with or without regard to case. The
 * constructor folds the pattern and collects the bytes a match can begin with. Next and Previous
 * then jump between such bytes with NextStart and PreviousStart, and MatchAt checks the whole
 * pattern at each; a forward search that respects case uses the library's find instead. Without
 * regard to case, a valid UTF-8 pattern is compared by character, others byte by byte.
 */
#include "platform/editor/ByteSearch.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/editor/Utf8Validity.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;  // matches no character of a pattern

// Simple folding, one character to one, so "ß" does not match "ss".
char32_t Fold(char32_t c) { return QChar::toCaseFolded(c); }

// The character starting at text[at], read no further than limit; its length goes to *length
// (0 for a byte that starts no well-formed character).
char32_t DecodeUtf8(const unsigned char* text, std::size_t at, std::size_t limit, std::size_t* length) {
  const unsigned char c = text[at];
  std::size_t n = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    *length = 1;
    return c;
  }
  // C0 and C1 could start only overlong forms, and F5 upwards only values past U+10FFFF, so they
  // fall through to the refusal along with stray continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3;
    cp = c & 0x07;
  } else {
    *length = 0;
    return kInvalid;
  }
  // at + n is the index of the last byte needed. Three bytes at 10 with limit 12 need index 12 and
  // are refused.
  if (at + n >= limit) {
    *length = 0;
    return kInvalid;
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const unsigned char b = text[at + i];
    if ((b & 0xC0) != 0x80) {
      *length = 0;
      return kInvalid;
    }
    // C3 A9 gives 03 shifted to C0, then C0 | 29 = E9, "é".
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and is refused.
  if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    *length = 0;
    return kInvalid;
  }
  *length = n + 1;
  return cp;
}

unsigned char FirstUtf8Byte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c < 0x800) return static_cast<unsigned char>(0xC0 | (c >> 6));
  if (c < 0x10000) return static_cast<unsigned char>(0xE0 | (c >> 12));
  return static_cast<unsigned char>(0xF0 | (c >> 18));
}

// Every character whose simple case folding differs from itself, by its folding. Built once;
// no cased letters lie past U+1F000.
const std::unordered_map<char32_t, std::vector<char32_t>>& UnfoldedForms() {
  // The first search that needs the table pays for building it. The list for "k" holds "K" and the
  // Kelvin sign U+212A.
  static const auto forms = [] {
    std::unordered_map<char32_t, std::vector<char32_t>> m;
    for (char32_t c = 0; c < 0x1F000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char32_t f = Fold(c);
      if (f != c) m[f].push_back(c);
    }
    return m;
  }();
  return forms;
}

}  // namespace

ByteSearch::ByteSearch(std::string_view pattern, bool matchCase, Encoding encoding)
    : m_pattern(pattern), m_matchCase(matchCase) {
  // With no start bytes recorded, every search for an empty pattern returns npos.
  if (pattern.empty()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
  // The UTF-8 path needs this table too: MatchAt folds ASCII through it instead of calling Fold.
  for (int b = 0; b < 256; ++b) m_foldByte[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b) m_foldByte[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b - 'A' + 'a');
  if (matchCase) {
    m_starts.push_back(p[0]);
  } else if (encoding == Encoding::Utf8 && IsValidUtf8(pattern)) {
    // IsValidUtf8 was checked first because a malformed character would give length 0 and this
    // loop would never advance.
    for (std::size_t at = 0, length = 0; at < pattern.size(); at += length)
      m_folded.push_back(Fold(DecodeUtf8(p, at, pattern.size(), &length)));
    const char32_t first = m_folded.front();
    std::vector<char32_t> forms;
    if (Fold(first) == first) forms.push_back(first);
    const auto& unfolded = UnfoldedForms();
    if (auto it = unfolded.find(first); it != unfolded.end())
      forms.insert(forms.end(), it->second.begin(), it->second.end());
    // Forms often share a lead byte, and each byte is listed once. "é" and "É" both start with C3,
    // leaving one start and the fast memchr path; "k" has three: 6B, 4B and E2.
    for (char32_t c : forms) {
      const unsigned char b = FirstUtf8Byte(c);
      if (!m_isStart[b]) m_starts.push_back(b);
      m_isStart[b] = true;
    }
  } else {
    // One byte a character: Latin-1 letters fold as their characters do.
    m_byteFolding = true;
    if (encoding == Encoding::Latin1)
      for (int b = 0xC0; b < 256; ++b) {
        const char32_t f = Fold(static_cast<char32_t>(b));
        // A fold is usable only if it is itself one byte: C9 becomes E9.
        if (f < 256) m_foldByte[static_cast<std::size_t>(b)] = static_cast<unsigned char>(f);
      }
    // Here m_folded holds bytes, not characters, which is why MatchAt has a separate branch for
    // it.
    for (unsigned char c : pattern) m_folded.push_back(m_foldByte[c]);
    for (int b = 0; b < 256; ++b)
      if (m_foldByte[static_cast<std::size_t>(b)] == m_folded.front())
        m_starts.push_back(static_cast<unsigned char>(b));
  }
  for (unsigned char b : m_starts) m_isStart[b] = true;
}

// Returns the end of the match, or npos. at must not be past limit, since limit - at is unsigned.
std::size_t ByteSearch::MatchAt(std::string_view text, std::size_t at, std::size_t limit) const {
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  if (m_matchCase) {
    if (limit - at < m_pattern.size() || std::memcmp(t + at, m_pattern.data(), m_pattern.size()) != 0) return npos;
    return at + m_pattern.size();
  }
  if (m_byteFolding) {
    if (limit - at < m_folded.size()) return npos;
    for (std::size_t i = 0; i < m_folded.size(); ++i)
      if (m_foldByte[t[at + i]] != m_folded[i]) return npos;
    return at + m_folded.size();
  }
  // The match can differ in length from the pattern: a one-byte "k" matches the three-byte Kelvin
  // sign. So no length is checked up front, and the end is wherever p stops.
  std::size_t p = at;
  for (char32_t want : m_folded) {
    if (p >= limit) return npos;
    const unsigned char b = t[p];
    char32_t got = 0;
    if (b < 0x80) {
      got = m_foldByte[b];
      ++p;
    } else {
      std::size_t length = 0;
      got = DecodeUtf8(t, p, limit, &length);
      // Malformed text matches nothing.
      if (length == 0) return npos;
      got = Fold(got);
      p += length;
    }
    if (got != want) return npos;
  }
  return p;
}

std::size_t ByteSearch::NextStart(const char* text, std::size_t from, std::size_t to) const {
  if (from >= to || m_starts.empty()) return npos;
  if (m_starts.size() == 1) {
    const void* hit = std::memchr(text + from, m_starts[0], to - from);
    return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - text) : npos;
  }
  std::size_t i = from;
#if defined(__SSE2__)
  // Two or three starts remain here. With two, back() repeats the second, which does no harm.
  if (m_starts.size() <= 3) {
    const __m128i a = _mm_set1_epi8(static_cast<char>(m_starts[0]));
    const __m128i b = _mm_set1_epi8(static_cast<char>(m_starts[1]));
    const __m128i c = _mm_set1_epi8(static_cast<char>(m_starts.back()));
    auto mask = [&](std::size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
      const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)), _mm_cmpeq_epi8(v, c));
      return static_cast<unsigned>(_mm_movemask_epi8(m));
    };
    // Bit k of m stands for text[i + k], so the lowest set bit is the first hit. The condition
    // keeps both loads below to.
    for (; i + 32 <= to; i += 32) {
      const unsigned m = mask(i) | (mask(i + 16) << 16);
      if (m != 0) return i + static_cast<std::size_t>(__builtin_ctz(m));
    }
  }
#endif
  // Takes the last bytes, fewer than 32, or the whole range when the block loop did not run.
  for (; i < to; ++i)
    if (m_isStart[static_cast<unsigned char>(text[i])]) return i;
  return npos;
}

std::size_t ByteSearch::PreviousStart(const char* text, std::size_t from, std::size_t to) const {
  if (from >= to || m_starts.empty()) return npos;
  // No portable backward memchr: one to three bytes are compared sixteen at a time.
  std::size_t i = to;
#if defined(__SSE2__)
  if (m_starts.size() <= 3) {
    const __m128i a = _mm_set1_epi8(static_cast<char>(m_starts[0]));
    // Unlike NextStart, a single start byte also comes this way, so index 1 may not exist.
    const __m128i b = _mm_set1_epi8(static_cast<char>(m_starts[m_starts.size() > 1 ? 1 : 0]));
    const __m128i c = _mm_set1_epi8(static_cast<char>(m_starts.back()));
    auto mask = [&](std::size_t at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
      const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)), _mm_cmpeq_epi8(v, c));
      return static_cast<unsigned>(_mm_movemask_epi8(m));
    };
    // Each block ends at i, and the highest set bit is the last hit. With i = 100 and only bit 16
    // set, clz is 15 and the result is 68 + 16 = 84.
    for (; i >= from + 32; i -= 32) {
      const unsigned m = mask(i - 32) | (mask(i - 16) << 16);
      if (m != 0) return i - 32 + static_cast<std::size_t>(31 - __builtin_clz(m));
    }
  }
#endif
  while (i > from) {
    --i;
    if (m_isStart[static_cast<unsigned char>(text[i])]) return i;
  }
  return npos;
}

std::size_t ByteSearch::Next(std::string_view text, std::size_t from, std::size_t to, std::size_t* end) const {
  to = std::min(to, text.size());
  if (m_pattern.empty() || from >= to) return npos;
  if (m_matchCase) {
    // Cutting only the tail keeps offsets relative to text and makes a match end by to.
    const std::size_t hit = text.substr(0, to).find(m_pattern, from);
    if (hit != npos && end != nullptr) *end = hit + m_pattern.size();
    return hit;
  }
  for (std::size_t at = from;; ++at) {
    at = NextStart(text.data(), at, to);
    if (at == npos) return npos;
    const std::size_t hitEnd = MatchAt(text, at, to);
    if (hitEnd != npos) {
      if (end != nullptr) *end = hitEnd;
      return at;
    }
  }
}

// Here from is the upper end and to the lower. *end is written only on a hit.
std::size_t ByteSearch::Previous(std::string_view text, std::size_t from, std::size_t to, std::size_t* end) const {
  from = std::min(from, text.size());
  if (m_pattern.empty() || to >= from) return npos;
  for (std::size_t below = from;;) {
    const std::size_t at = PreviousStart(text.data(), to, below);
    if (at == npos) return npos;
    // The limit is from, not below, so a match may run over starts already rejected. For "abc" in
    // "abcabc" with from = 5, the start at 3 would end at 6 and fails; the one at 0 is returned
    // with *end = 3.
    const std::size_t hitEnd = MatchAt(text, at, from);
    if (hitEnd != npos) {
      if (end != nullptr) *end = hitEnd;
      return at;
    }
    // The range excludes its upper end, so the rejected start is not found again.
    below = at;
  }
}
