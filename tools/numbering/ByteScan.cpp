#include "tools/numbering/ByteScan.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define GLYNDORA_HAVE_WIDE_VECTORS 1
#endif

namespace numbering_detail {

namespace {

using linemodel::LineEnd;

// The text is read from memory this far ahead of the block looked at: a run
// waits on each block's bytes before it knows where the next one starts.
constexpr std::size_t kPrefetchAhead = 1024;

// Where the comment that starts at p ends: at its line end, when that is before end and
// the comment holds no old one; otherwise nullptr.
inline const char* PlainCommentEnd(const char* p, const char* end) {
  const char* const lineEnd = FindAny<'\r', '\n'>(p, end);
  if (lineEnd == end) return nullptr;
  for (const char* q = p; q < lineEnd; ++q)  // a comment is short: byte by byte
    if (*q == '/' && MarkerAt(q, lineEnd)) return nullptr;
  return lineEnd;
}

// The plain run from p on, with Classify finding the bytes of each block. A comment
// ("//" outside quotes, up to its line end) that holds no old one is plain text too.
template <ByteClasses (*Classify)(const char*), LineEnd style>
inline PlainRun RunOfPlainText(const char* p, const char* end, bool quoted) {
  PlainRun run{p, 0, nullptr, quoted};
  while (end - p > 64) {
    __builtin_prefetch(p + kPrefetchAhead);
    const ByteClasses k = Classify(p);
    const std::uint64_t lfNext = (k.lf >> 1) | (std::uint64_t(p[64] == '\n') << 63);
    const std::uint64_t slashNext = (k.slash >> 1) | (std::uint64_t(p[64] == '/') << 63);
    std::uint64_t wrongEnds, ends;
    if constexpr (style == LineEnd::CRLF) {
      wrongEnds = (k.cr & ~lfNext) | (k.lf & ~(k.cr << 1));
      ends = k.lf;
    } else if constexpr (style == LineEnd::LF) {
      wrongEnds = k.cr;
      ends = k.lf;
    } else {
      wrongEnds = k.lf | (k.cr & lfNext);
      ends = k.cr;
    }
    const std::uint64_t comments = k.slash & slashNext;
    const std::uint64_t stops = k.braces | comments | wrongEnds;
    unsigned n = stops ? unsigned(std::countr_zero(stops)) : 64;
    // A CR LF cut by the end of the run is left whole for the next one.
    if (style == LineEnd::CRLF && n > 0 && ((k.cr >> (n - 1)) & 1)) --n;
    const std::uint64_t taken = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    ends &= taken;
    std::uint64_t quotes = k.quote & taken;
    if (ends) {
      const unsigned last = 63 - unsigned(std::countl_zero(ends));
      run.lineEnds += unsigned(std::popcount(ends));
      run.lastLine = p + last + 1;
      run.quoted = false;
      quotes = last == 63 ? 0 : quotes >> (last + 1);
    }
    run.quoted ^= (std::popcount(quotes) & 1) != 0;
    if (n == 64) {
      p += 64;  // not p += n: the next block's bytes need not wait for this one's
      continue;
    }
    p += n;
    if (run.quoted || ((comments >> n) & 1) == 0) break;
    const char* const commentEnd = PlainCommentEnd(p, end);
    if (!commentEnd) break;
    p = commentEnd;
  }
  run.stop = p;
  return run;
}

template <ByteClasses (*Classify)(const char*)>
inline PlainRun RunOfPlainText(const char* p, const char* end, LineEnd style, bool quoted) {
  switch (style) {
    case LineEnd::CRLF: return RunOfPlainText<Classify, LineEnd::CRLF>(p, end, quoted);
    case LineEnd::LF: return RunOfPlainText<Classify, LineEnd::LF>(p, end, quoted);
    case LineEnd::CR: break;
  }
  return RunOfPlainText<Classify, LineEnd::CR>(p, end, quoted);
}

PlainRun RunOfPlainText16(const char* p, const char* end, LineEnd style, bool quoted) {
  return RunOfPlainText<ClassifyBytes>(p, end, style, quoted);
}

}  // namespace

#ifdef GLYNDORA_HAVE_WIDE_VECTORS

namespace {

#define GLYNDORA_AVX2 __attribute__((target("avx2")))
#define GLYNDORA_AVX512 __attribute__((target("avx512bw")))
// A runner with everything it calls compiled in, for the processor's own
// instructions (bit counts too) all through.
#define GLYNDORA_AVX2_RUNNER __attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt"), flatten))
#define GLYNDORA_AVX512_RUNNER __attribute__((target("avx512bw,bmi,bmi2,lzcnt,popcnt"), flatten))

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

GLYNDORA_AVX2_RUNNER PlainRun RunOfPlainText32(const char* p, const char* end, LineEnd style, bool quoted) {
  return RunOfPlainText<ClassifyBytes32>(p, end, style, quoted);
}

GLYNDORA_AVX512_RUNNER PlainRun RunOfPlainText64(const char* p, const char* end, LineEnd style, bool quoted) {
  return RunOfPlainText<ClassifyBytes64>(p, end, style, quoted);
}

// Both extensions and the bit instructions the runners use.
bool HasBitInstructions() {
  return __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

std::vector<ByteClassifier> RunnableClassifiers() {
  std::vector<ByteClassifier> runnable = {ClassifyBytes};
  if (__builtin_cpu_supports("avx2")) runnable.push_back(ClassifyBytes32);
  if (__builtin_cpu_supports("avx512bw")) runnable.push_back(ClassifyBytes64);
  return runnable;
}

std::vector<PlainRunner> RunnablePlainRunners() {
  std::vector<PlainRunner> runnable = {RunOfPlainText16};
  if (!HasBitInstructions()) return runnable;
  if (__builtin_cpu_supports("avx2")) runnable.push_back(RunOfPlainText32);
  if (__builtin_cpu_supports("avx512bw")) runnable.push_back(RunOfPlainText64);
  return runnable;
}

#else

std::vector<ByteClassifier> RunnableClassifiers() { return {ClassifyBytes}; }

std::vector<PlainRunner> RunnablePlainRunners() { return {RunOfPlainText16}; }

#endif

ByteClassifier FastestClassifier() {
  static const ByteClassifier fastest = RunnableClassifiers().back();
  return fastest;
}

PlainRunner FastestPlainRunner() {
  static const PlainRunner fastest = RunnablePlainRunners().back();
  return fastest;
}

}  // namespace numbering_detail
