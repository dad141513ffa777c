#include "tools/numbering/ByteScan.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define GLYNDORA_HAVE_WIDE_VECTORS 1
#endif

namespace numbering_detail {

#ifdef GLYNDORA_HAVE_WIDE_VECTORS

namespace {

#define GLYNDORA_AVX2 __attribute__((target("avx2")))
#define GLYNDORA_AVX512 __attribute__((target("avx512bw")))

GLYNDORA_AVX2 inline std::uint64_t Bits32(__m256i lo, __m256i hi) {
  return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(lo))) | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(hi)))
                                                                      << 32;
}

GLYNDORA_AVX2 inline std::uint64_t Equal32(__m256i lo, __m256i hi, char c) {
  const __m256i v = _mm256_set1_epi8(c);
  return Bits32(_mm256_cmpeq_epi8(lo, v), _mm256_cmpeq_epi8(hi, v));
}

GLYNDORA_AVX2 ByteClasses ClassifyBytes32(const char* p) {
  const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  ByteClasses k;
  k.braces = Equal32(lo, hi, '{') | Equal32(lo, hi, '}');
  k.slash = Equal32(lo, hi, '/');
  k.quote = Equal32(lo, hi, '"');
  k.cr = Equal32(lo, hi, '\r');
  k.lf = Equal32(lo, hi, '\n');
  return k;
}

GLYNDORA_AVX512 inline std::uint64_t Equal64(__m512i bytes, char c) {
  return std::uint64_t(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(c)));
}

GLYNDORA_AVX512 ByteClasses ClassifyBytes64(const char* p) {
  const __m512i bytes = _mm512_loadu_si512(p);
  ByteClasses k;
  k.braces = Equal64(bytes, '{') | Equal64(bytes, '}');
  k.slash = Equal64(bytes, '/');
  k.quote = Equal64(bytes, '"');
  k.cr = Equal64(bytes, '\r');
  k.lf = Equal64(bytes, '\n');
  return k;
}

}  // namespace

std::vector<ByteClassifier> RunnableClassifiers() {
  std::vector<ByteClassifier> runnable = {ClassifyBytes};
  if (__builtin_cpu_supports("avx2")) runnable.push_back(ClassifyBytes32);
  if (__builtin_cpu_supports("avx512bw")) runnable.push_back(ClassifyBytes64);
  return runnable;
}

#else

std::vector<ByteClassifier> RunnableClassifiers() { return {ClassifyBytes}; }

#endif

ByteClassifier FastestClassifier() {
  static const ByteClassifier fastest = RunnableClassifiers().back();
  return fastest;
}

}  // namespace numbering_detail
