// Byte searches shared by the numbering and the comment removal.
#pragma once

#include "platform/core/LineModel.h"
#include "tools/numbering/Annotations.h"

#include <bit>
#include <cstddef>
#include <string_view>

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
