/*
 * Splits text into lines, counts line ends to find the prevailing style, and rewrites them to one
 * style, on bytes alone. Splitting and joining walk the text with one forward-only scanner and
 * step over each end by LineEndLength. Counting passes over a piece in up to three stages, each
 * starting where the previous one stopped: 64-byte blocks, 16-byte steps, single bytes. A CR LF
 * adds to all three counts, and Style takes the pairs out again. The counter remembers its first
 * and last byte so that a pair split between pieces is found, which requires pieces in text order.
 */
#include "platform/core/LineModel.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define GLYNDORA_HAVE_SSE2 1
#endif
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace linemodel {

namespace {

// Finds successive CR or LF bytes. The next position of each byte is cached,
// so a text of only CR (or only LF) is still scanned once, not once per line.
class LineEndScanner {
 public:
  LineEndScanner(const char* begin, const char* end)
      : m_end(end), m_nextCr(Find(begin, '\r')), m_nextLf(Find(begin, '\n')) {}

  // The first CR or LF in [p, end), or end; p never moves backwards.
  const char* Next(const char* p) {
    // A cached position at or after p is still the nearest one, as p only moves forward. One equal
    // to m_end means that byte does not occur again, so it is not searched for any more.
    if (m_nextCr != m_end && m_nextCr < p) m_nextCr = Find(p, '\r');
    if (m_nextLf != m_end && m_nextLf < p) m_nextLf = Find(p, '\n');
    return m_nextCr < m_nextLf ? m_nextCr : m_nextLf;
  }

 private:
  const char* Find(const char* p, char c) const {
    if (p >= m_end) return m_end;
    const void* hit = std::memchr(p, c, static_cast<std::size_t>(m_end - p));
    return hit ? static_cast<const char*>(hit) : m_end;
  }

  // Must stay declared before the two positions: members are initialized in this order, and Find
  // reads m_end to compute them.
  const char* m_end;
  const char* m_nextCr;
  const char* m_nextLf;
};

// Counts the CR, LF and CR LF of the whole blocks of 64 bytes from p on (a
// pair counted where both bytes are in them); whether the last byte counted
// is a CR. With the widest vectors the processor has, or none.
using WideLineEndCount = bool (*)(const unsigned char* p, const unsigned char* end, std::size_t* cr, std::size_t* lf,
                                  std::size_t* crlf);

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)

// Compiles one function for an instruction set the rest of the program need not be built for. Such
// a function may run only after the processor was checked for it, as FastestWideCount does.
#define GLYNDORA_LINE_COUNT(isa) __attribute__((target(isa ",popcnt")))

GLYNDORA_LINE_COUNT("avx512bw")
bool CountLineEnds64(const unsigned char* p, const unsigned char* end, std::size_t* cr, std::size_t* lf,
                     std::size_t* crlf) {
  const __m512i crs = _mm512_set1_epi8('\r'), lfs = _mm512_set1_epi8('\n');
  std::uint64_t carry = 0;  // the CR at the end of the block before
  std::size_t c = 0, l = 0, pairs = 0;
  for (; end - p >= 64; p += 64) {
    const __m512i bytes = _mm512_loadu_si512(p);
    const std::uint64_t isCr = _mm512_cmpeq_epi8_mask(bytes, crs);
    const std::uint64_t isLf = _mm512_cmpeq_epi8_mask(bytes, lfs);
    c += std::size_t(__builtin_popcountll(isCr));
    l += std::size_t(__builtin_popcountll(isLf));
    // Shifting moves each CR to the place of the byte after it, where an LF makes a pair: CR at
    // bit 4 becomes bit 5 and meets an LF there. A CR at bit 63 is shifted out and comes back as
    // bit 0 of the next block through carry.
    pairs += std::size_t(__builtin_popcountll(((isCr << 1) | carry) & isLf));
    carry = isCr >> 63;
  }
  *cr += c;
  *lf += l;
  *crlf += pairs;
  return carry != 0;
}

GLYNDORA_LINE_COUNT("avx2")
bool CountLineEnds32(const unsigned char* p, const unsigned char* end, std::size_t* cr, std::size_t* lf,
                     std::size_t* crlf) {
  const __m256i crs = _mm256_set1_epi8('\r'), lfs = _mm256_set1_epi8('\n');
  std::uint64_t carry = 0;
  std::size_t c = 0, l = 0, pairs = 0;
  for (; end - p >= 64; p += 64) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    // The mask is a signed int: without the step through uint32_t, a match in byte 31 would be
    // sign-extended over the upper 32 bits, which belong to hi.
    const std::uint64_t isCr = std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, crs)))) |
                               std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, crs)))) << 32;
    const std::uint64_t isLf = std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, lfs)))) |
                               std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, lfs)))) << 32;
    c += std::size_t(__builtin_popcountll(isCr));
    l += std::size_t(__builtin_popcountll(isLf));
    pairs += std::size_t(__builtin_popcountll(((isCr << 1) | carry) & isLf));
    carry = isCr >> 63;
  }
  *cr += c;
  *lf += l;
  *crlf += pairs;
  return carry != 0;
}

// Both counters are compiled with popcnt, so without it neither may be used. Null leaves the whole
// piece to the narrower loops in Count.
WideLineEndCount FastestWideCount() {
  if (!__builtin_cpu_supports("popcnt")) return nullptr;
  if (__builtin_cpu_supports("avx512bw")) return CountLineEnds64;
  if (__builtin_cpu_supports("avx2")) return CountLineEnds32;
  return nullptr;
}

#else

WideLineEndCount FastestWideCount() { return nullptr; }

#endif

}  // namespace

std::vector<LineSpan> SplitLines(std::string_view bytes) {
  std::vector<LineSpan> lines;
  const char* const base = bytes.data();
  const char* const end = base + bytes.size();
  LineEndScanner scanner(base, end);
  const char* p = base;
  for (;;) {
    const char* e = scanner.Next(p);
    const std::size_t begin = static_cast<std::size_t>(p - base);
    const std::size_t length = static_cast<std::size_t>(e - p);
    // Reaching the end adds the last line, empty or not: "a\r\nb" gives {0,1,2} and {3,1,0}, and
    // an empty text gives {0,0,0}.
    if (e == end) {
      lines.push_back({begin, length, 0});
      break;
    }
    const std::size_t endLength = LineEndLength(e, end);
    lines.push_back({begin, length, endLength});
    p = e + endLength;
  }
  return lines;
}

LineEnd DetectLineEnd(std::string_view bytes) {
  LineEndCounter counter;
  counter.Count(bytes);
  return counter.Style();
}

void LineEndCounter::Count(std::string_view piece) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(piece.data());
  const unsigned char* const end = p + piece.size();
  // An empty piece leaves the state alone, so a CR before it can still pair with an LF after it;
  // below, *p and end[-1] exist.
  if (p == end) return;
  if (!m_counted) m_firstWasLf = *p == '\n';
  m_counted = true;
  // Completes a pair split between the previous piece and this one; the stages below see only
  // pairs inside this piece.
  if (m_lastWasCr && *p == '\n') ++m_crlf;
  static const WideLineEndCount wide = FastestWideCount();
  if (wide) {
    const bool crBefore = wide(p, end, &m_cr, &m_lf, &m_crlf);
    // Skips exactly the blocks that were counted: of 150 bytes, 128 are done and 22 remain. A pair
    // across that border is added next; if nothing remains, m_lastWasCr passes the CR on to the
    // next piece.
    p += static_cast<std::size_t>(end - p) / 64 * 64;
    if (crBefore && p < end && *p == '\n') ++m_crlf;
  }
#ifdef GLYNDORA_HAVE_SSE2
  // Sixteen bytes at a time: each CR, each LF and each CR whose next byte is
  // an LF adds one to a byte counter, and the counters are summed before
  // they can overflow.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const auto sum = [](__m128i counters) {
    alignas(16) std::uint64_t halves[2];
    // Adds up the eight byte counters of each half into a 64-bit number.
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), _mm_sad_epu8(counters, _mm_setzero_si128()));
    return std::size_t(halves[0] + halves[1]);
  };
  // More than 16 bytes must remain, because the load at p + 1 reads a seventeenth.
  while (end - p > 16) {
    __m128i crs = _mm_setzero_si128(), lfs = _mm_setzero_si128(), pairs = _mm_setzero_si128();
    // A byte counter gains at most one per round, so 255 rounds are the most it can hold.
    for (int round = 0; round < 255 && end - p > 16; ++round, p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i isCr = _mm_cmpeq_epi8(bytes, cr);
      // A match is 0xFF, which is -1 as a byte, so subtracting it adds one.
      crs = _mm_sub_epi8(crs, isCr);
      lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(bytes, lf));
      pairs = _mm_sub_epi8(pairs, _mm_and_si128(isCr, _mm_cmpeq_epi8(next, lf)));
    }
    m_cr += sum(crs);
    m_lf += sum(lfs);
    m_crlf += sum(pairs);
  }
#endif
  for (; p < end; ++p) {
    if (*p == '\r') {
      ++m_cr;
      // A CR as the last byte of the piece is not paired here; the next Count or Append does that.
      if (p + 1 < end && p[1] == '\n') ++m_crlf;
    } else if (*p == '\n') {
      ++m_lf;
    }
  }
  m_lastWasCr = end[-1] == '\r';
}

void LineEndCounter::Append(const LineEndCounter& following) {
  if (!following.m_counted) return;
  // Must come before m_lastWasCr is overwritten below. In a counter that has counted nothing it is
  // false, so no pair is invented.
  if (m_lastWasCr && following.m_firstWasLf) ++m_crlf;
  if (!m_counted) m_firstWasLf = following.m_firstWasLf;
  m_cr += following.m_cr;
  m_lf += following.m_lf;
  m_crlf += following.m_crlf;
  m_lastWasCr = following.m_lastWasCr;
  m_counted = true;
}

LineEnd LineEndCounter::Style() const {
  // Turns byte counts into counts of ends: three CR LF and one LF are stored as 3 CR, 4 LF and 3
  // pairs, giving 3, 1 and 0. The order of the comparisons settles ties, and all zeros yield CRLF.
  const std::size_t crlf = m_crlf, lf = m_lf - m_crlf, cr = m_cr - m_crlf;
  if (crlf >= lf && crlf >= cr) return LineEnd::CRLF;
  if (lf >= cr) return LineEnd::LF;
  return LineEnd::CR;
}

std::string_view LineEndChars(LineEnd style) {
  switch (style) {
    case LineEnd::CRLF: return "\r\n";
    case LineEnd::LF: return "\n";
    case LineEnd::CR: return "\r";
  }
  return "\r\n";
}

std::string JoinLines(std::string_view text, LineEnd style) {
  const std::string_view eol = LineEndChars(style);
  std::string out;
  // Only CR LF can make the text longer. The extra sixteenth covers one added byte per 16 bytes;
  // beyond that the string grows by itself.
  out.reserve(text.size() + (style == LineEnd::CRLF ? text.size() / 16 : 0));
  const char* p = text.data();
  const char* const end = p + text.size();
  // Runs of lines whose ends are already right are copied in one piece.
  const char* copyFrom = p;
  LineEndScanner scanner(p, end);
  for (;;) {
    const char* e = scanner.Next(p);
    if (e == end) break;
    const std::size_t length = LineEndLength(e, end);
    // For CR LF, "a\nb\r\nc" is flushed at the first end as "a" plus the new end; the second end
    // already fits, so "b\r\nc" is copied whole after the loop.
    if (std::string_view(e, length) != eol) {
      out.append(copyFrom, static_cast<std::size_t>(e - copyFrom));
      out.append(eol);
      copyFrom = e + length;
    }
    p = e + length;
  }
  out.append(copyFrom, static_cast<std::size_t>(end - copyFrom));
  return out;
}

std::string LineForTools(std::string_view bytes, const LineSpan& span, bool isLast) {
  // The line's own end is left out, whatever it was. span.begin must not exceed the size of bytes,
  // or substr throws.
  std::string line(bytes.substr(span.begin, span.length));
  if (!isLast) line.append("\r\n");
  return line;
}

}  // namespace linemodel
