// Byte searches shared by the numbering and the comment removal.
#pragma once

#include "platform/core/LineModel.h"
#include "tools/numbering/Annotations.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define GLYNDORA_HAVE_SSE2 1
#endif

namespace numbering_detail {

inline bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first byte in [p, limit) equal to one of Cs, or limit. Sixteen bytes
// at a time where the processor allows it.
template <char... Cs>
const char* FindAny(const char* p, const char* limit) {
#ifdef GLYNDORA_HAVE_SSE2
  while (limit - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)))), ...);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  for (; p < limit; ++p) {
    if (((*p == Cs) || ...)) return p;
  }
  return limit;
}

// Where the bytes that the numbering looks at stand among 64 bytes, one bit
// a byte (bit 0: the first).
struct ByteClasses {
  std::uint64_t braces, slash, quote, cr, lf;
};

// The number of bits set, without the call that std::popcount becomes where
// the processor's own instruction may not be assumed.
inline unsigned CountBits(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return unsigned((x * 0x0101010101010101u) >> 56);
}

// How the 64 bytes from p on are classified: with the widest vectors the
// processor has, chosen once.
using ByteClassifier = ByteClasses (*)(const char* p);
ByteClassifier FastestClassifier();
// Every classifier this processor can run, the fastest last.
std::vector<ByteClassifier> RunnableClassifiers();

// The 64 bytes from p on, sixteen at a time.
inline ByteClasses ClassifyBytes(const char* p) {
  ByteClasses k{0, 0, 0, 0, 0};
#ifdef GLYNDORA_HAVE_SSE2
  const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
  const __m128i b3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
  const auto bits = [](__m128i m0, __m128i m1, __m128i m2, __m128i m3) {
    return std::uint64_t(std::uint16_t(_mm_movemask_epi8(m0))) |
           std::uint64_t(std::uint16_t(_mm_movemask_epi8(m1))) << 16 |
           std::uint64_t(std::uint16_t(_mm_movemask_epi8(m2))) << 32 |
           std::uint64_t(std::uint16_t(_mm_movemask_epi8(m3))) << 48;
  };
  const auto equal = [&](char c) {
    const __m128i v = _mm_set1_epi8(c);
    return bits(_mm_cmpeq_epi8(b0, v), _mm_cmpeq_epi8(b1, v), _mm_cmpeq_epi8(b2, v), _mm_cmpeq_epi8(b3, v));
  };
  const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
  k.braces = bits(_mm_or_si128(_mm_cmpeq_epi8(b0, open), _mm_cmpeq_epi8(b0, close)),
                  _mm_or_si128(_mm_cmpeq_epi8(b1, open), _mm_cmpeq_epi8(b1, close)),
                  _mm_or_si128(_mm_cmpeq_epi8(b2, open), _mm_cmpeq_epi8(b2, close)),
                  _mm_or_si128(_mm_cmpeq_epi8(b3, open), _mm_cmpeq_epi8(b3, close)));
  k.slash = equal('/');
  k.quote = equal('"');
  k.cr = equal('\r');
  k.lf = equal('\n');
#else
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t(1) << i;
    switch (p[i]) {
      case '{':
      case '}': k.braces |= bit; break;
      case '/': k.slash |= bit; break;
      case '"': k.quote |= bit; break;
      case '\r': k.cr |= bit; break;
      case '\n': k.lf |= bit; break;
      default: break;
    }
  }
#endif
  return k;
}

// What a run of plain text holds: no brace, no "//" but that of a comment
// without an old one, and no line end but those of one style.
struct PlainRun {
  const char* stop;      // the first byte after the run
  std::size_t lineEnds;  // how many line ends it holds
  const char* lastLine;  // where the line after the last of them starts (with lineEnds > 0)
  bool quoted;           // the run ends inside a quoted string
};

// The run of plain text from p on (inside a quoted string when quoted) whose
// line ends are in style, looked at a block of 64 bytes at a time together
// with the byte after the block: it stops before the first brace, "//" (but
// one that starts a comment whose line end is before end and that holds no
// old comment: the run goes on at that line end) or line end of another
// style, and ends before the last 64 bytes of [p, end) at the latest. A CR
// LF is never cut.
using PlainRunner = PlainRun (*)(const char* p, const char* end, linemodel::LineEnd style, bool quoted);
// The fastest runner this processor runs, chosen once.
PlainRunner FastestPlainRunner();
// Every runner this processor can run, the fastest last.
std::vector<PlainRunner> RunnablePlainRunners();

// An old comment starts at p.
inline bool MarkerAt(const char* p, const char* end) {
  return std::size_t(end - p) >= annotations::kMarker.size() &&
         std::string_view(p, annotations::kMarker.size()) == annotations::kMarker;
}

// The first old comment in [p, end), or end.
inline const char* FindMarker(const char* p, const char* end) {
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  const std::size_t at = rest.find(annotations::kMarker);
  return at == std::string_view::npos ? end : p + at;
}

using linemodel::LineEndLength;

}  // namespace numbering_detail
