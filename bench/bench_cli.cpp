// glyndora-number on a generated 64 MB map, against `cat` of the same file to
// /dev/null measured in the same rounds (warm cache): numbering to standard
// output, in place, --locate and --list, with each run's peak resident memory
// (bounded: the same for every size of map).
//   bench_cli [rounds] [megabytes]     e.g. bench_cli 3 2048 for a 2 GB map
// GLYNDORA_NUMBER names another glyndora-number to measure (an older build).
#include "MapGenerator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every mode works in chunks, so its peak stays below this for any map.
constexpr double kPeakGoalMiB = 64;

struct Run {
  double seconds;
  double cpuSeconds;  // user and system time of the command and its threads
  long peakKiB;
};

// Runs the command with standard output and error to /dev/null.
Run Spawn(const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // What --locate does not find is told on standard error.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  const auto cpu = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Measured {
  const char* name;
  double goal;  // at most this many times cat
  std::vector<std::string> command;
  std::string freshCopy = {};  // the command rewrites this file, copied anew from the map first
  std::vector<double> seconds = {};
  std::vector<double> cpuSeconds = {};
  long peakKiB = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::size_t megabytes = argc > 2 ? std::size_t(std::atol(argv[2])) : 64;
  const fs::path dir = fs::temp_directory_path() / ("glyndora_bench_cli_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string map = (dir / "big.map").string();
  const std::string work = (dir / "work.map").string();
  const std::string copied = (dir / "copied.map").string();
  // Written by a child of its own: a spawned command's peak memory counts
  // from the peak of the process that spawns it, which must stay small.
  const pid_t writer = fork();
  if (writer == 0) {
    const std::string text = GenerateMap(megabytes << 20);
    std::ofstream(map, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    _exit(0);
  }
  waitpid(writer, nullptr, 0);
  const double fileMiB = double(fs::file_size(map)) / (1 << 20);
  const char* other = std::getenv("GLYNDORA_NUMBER");
  const std::string tool = other && *other ? other : GLYNDORA_NUMBER_BINARY;

  // In place also in a memory file system when there is one: there the
  // save's flush to disk costs nothing, which leaves the program's own part.
  const fs::path memory = "/dev/shm";
  const bool haveMemory = fs::is_directory(memory);
  const std::string memoryWork = (memory / ("glyndora_bench_cli_" + std::to_string(getpid()) + ".map")).string();

  Measured cat{"cat", 1, {"cat", map}};
  std::vector<Measured> runs = {
      {"glyndora-number MAP", 2.5, {tool, map}},
      {"glyndora-number -i MAP", 10, {tool, "-i", work}, work},
      {"glyndora-number -i MAP (in /dev/shm)", 10, {tool, "-i", memoryWork}, memoryWork},
      // The least a rewrite that survives a power cut does: the bytes copied and flushed.
      {"cp MAP, then sync it (no goal)", 0, {"sh", "-c", "cp \"$0\" \"$1\" && sync \"$1\"", map, copied}, copied},
      {"glyndora-number --locate MAP ...",
       10,
       {tool, "--locate", map, "Entity 0, Brush 100000: mixed face contents", "line 1000000", "Entity 8000",
        "Reached occupant \"info_player_start\" at (0 0 0)"}},
      {"glyndora-number --list MAP", 2.5, {tool, "--list", map}},
  };
  Spawn(cat.command);  // warms the cache
  for (int round = 0; round < rounds; ++round) {
    std::vector<Measured*> all = {&cat};
    for (Measured& m : runs)
      if (haveMemory || m.freshCopy != memoryWork) all.push_back(&m);
    for (Measured* m : all) {
      if (!m->freshCopy.empty()) {
        fs::copy_file(map, m->freshCopy, fs::copy_options::overwrite_existing);
        // The copy on the disk before the command runs, so that its flush waits for its own
        // bytes alone; and in the cache, as the map is.
        ::sync();
        Spawn({"cat", m->freshCopy});
      }
      const Run r = Spawn(m->command);
      m->seconds.push_back(r.seconds);
      m->cpuSeconds.push_back(r.cpuSeconds);
      m->peakKiB = std::max(m->peakKiB, r.peakKiB);
    }
  }

  const double catMin = *std::min_element(cat.seconds.begin(), cat.seconds.end());
  const double catMedian = Median(cat.seconds);
  const double catCpu = *std::min_element(cat.cpuSeconds.begin(), cat.cpuSeconds.end());
  std::printf("map: %.1f MiB, %d rounds; cat: min %.1f ms, median %.1f ms, processor %.1f ms\n", fileMiB, rounds,
              catMin * 1e3, catMedian * 1e3, catCpu * 1e3);
  std::printf("%-38s %10s %10s %10s %8s %12s %14s\n", "command", "x cat min", "x cat med", "cpu x cat", "goal",
              "peak MiB", "peak / goal");
  for (const Measured& m : runs) {
    if (m.seconds.empty()) continue;
    const double ratioMin = *std::min_element(m.seconds.begin(), m.seconds.end()) / catMin;
    const double ratioMedian = Median(m.seconds) / catMedian;
    const double ratioCpu = *std::min_element(m.cpuSeconds.begin(), m.cpuSeconds.end()) / catCpu;
    const double peakMiB = double(m.peakKiB) / 1024;
    const double peakGoal = kPeakGoalMiB;
    if (m.goal > 0)
      std::printf("%-38s %10.2f %10.2f %10.2f %7.1fx %12.1f %13.2f\n", m.name, ratioMin, ratioMedian, ratioCpu, m.goal,
                  peakMiB, peakMiB / peakGoal);
    else
      std::printf("%-38s %10.2f %10.2f %10.2f %8s %12.1f\n", m.name, ratioMin, ratioMedian, ratioCpu, "-", peakMiB);
  }
  // In place against the least a rewrite that survives a power cut does, in the same rounds.
  const Measured& inPlace = runs[1];
  const Measured& synced = runs[3];
  std::printf("-i / (cp + sync): min %.2f, median %.2f (goal: at most 1.2)\n",
              *std::min_element(inPlace.seconds.begin(), inPlace.seconds.end()) /
                  *std::min_element(synced.seconds.begin(), synced.seconds.end()),
              Median(inPlace.seconds) / Median(synced.seconds));
  std::printf("peak goal: %.0f MiB whatever the map's size; peak of cat %.1f MiB\n", kPeakGoalMiB,
              double(cat.peakKiB) / 1024);
  fs::remove_all(dir);
  if (haveMemory) fs::remove(memoryWork);
  return 0;
}
