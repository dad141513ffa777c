// Number Brushes on a generated 60 MB map and on the largest real map, against
// a copy of the same bytes into a new buffer measured in the same run; also
// numbered in chunks into one reused buffer, as glyndora-number does.
#include "MapGenerator.h"
#include "tools/numbering/NumberBrushes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Input {
  std::string name;
  std::string bytes;
  bool chunked = false;  // numbered in chunks into one reused buffer, no text of the file's size
};

std::string LargestRealMap(std::string* name) {
  fs::path largest;
  std::uintmax_t size = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(GLYNDORA_MAPS_DIR, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".map" && entry.file_size() > size) {
      size = entry.file_size();
      largest = entry.path();
    }
  }
  if (largest.empty()) return {};
  *name = largest.filename().string();
  std::ifstream in(largest, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Ratios of the finished benchmarks, printed at the end.
std::map<std::string, std::string>& Summary() {
  static std::map<std::string, std::string> lines;
  return lines;
}

// Each iteration numbers the map and copies it once; the benchmark's time is
// the numbering's, the copy gives the baseline of the same iteration.
void NumberBrushesAgainstMemcpy(benchmark::State& state, const Input* input) {
  const std::string& bytes = input->bytes;
  double numbering = 0;
  double copying = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::string numbered;
    if (input->chunked) {
      std::size_t size = 0;
      NumberBrushesInChunks(bytes, [&](std::string_view chunk, std::string_view) {
        benchmark::DoNotOptimize(chunk.data());
        size += chunk.size();
        return true;
      });
      benchmark::DoNotOptimize(size);
    } else {
      numbered = NumberBrushes(bytes);
    }
    const auto t1 = Clock::now();
    std::unique_ptr<char[]> copy(new char[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.get());
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(numbered.data());
    numbering += Seconds(t1 - t0);
    copying += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double mb = double(bytes.size()) * double(state.iterations()) / 1e6;
  state.SetBytesProcessed(std::int64_t(bytes.size()) * state.iterations());
  state.counters["numbering_MB/s"] = mb / numbering;
  state.counters["memcpy_MB/s"] = mb / copying;
  state.counters["ratio_to_memcpy"] = numbering / copying;
  char line[256];
  std::snprintf(line, sizeof line, "%s (%.1f MB)%s: numbering %.0f MB/s, memcpy %.0f MB/s, ratio %.2f",
                input->name.c_str(), double(bytes.size()) / 1e6, input->chunked ? " in chunks" : "", mb / numbering,
                mb / copying, numbering / copying);
  Summary()[input->name + (input->chunked ? " in chunks" : "")] = line;
}

}  // namespace

int main(int argc, char** argv) {
  static Input generated{"generated map", GenerateMap(std::size_t(60) << 20)};
  static Input real;
  real.bytes = LargestRealMap(&real.name);
  static Input generatedInChunks{generated.name, generated.bytes, true};

  benchmark::RegisterBenchmark("NumberBrushes/generated_60MB", NumberBrushesAgainstMemcpy, &generated)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NumberBrushesInChunks/generated_60MB", NumberBrushesAgainstMemcpy, &generatedInChunks)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  if (!real.bytes.empty()) {
    benchmark::RegisterBenchmark(("NumberBrushes/" + real.name).c_str(), NumberBrushesAgainstMemcpy, &real)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, line] : Summary()) std::printf("%s\n", line.c_str());
  return 0;
}
