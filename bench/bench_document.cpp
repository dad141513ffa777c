// Opening a map and numbering it in the real program on the offscreen platform, against
// a baseline measured in the same run: QFile::readAll of the same file put into a bare,
// shown editor widget with SCI_SETTEXT. Also the peak memory of a 60 MB map opened and
// numbered once, in a child process.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "MapGenerator.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/MainFrm.h"
#include "platform/app/ProfileStore.h"
#include "platform/base/StdIds.h"
#include "res/resource.h"

namespace {

using bench::Clock;
using bench::PeakKiB;
using bench::Settle;
using bench::Since;

std::string g_generated;  // path of the generated map
std::string g_real;       // path of the largest real map
// Least time per label, such as "open/generated60MB"; Run fills it and main reads it for the
// ratios.
std::map<std::string, double> g_seconds;

// The clock covers reading the file, creating and showing the widget, and the first paints, but
// not the widget's destruction.
double Baseline(const std::string& path) {
  auto t0 = Clock::now();
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::ReadOnly);
  QByteArray bytes = f.readAll();
  QsciScintillaBase editor;
  editor.resize(800, 600);
  editor.show();
  // SCI_SETTEXT reads up to a zero byte, which QByteArray keeps after its data.
  editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
  Settle();
  return Since(t0);
}

struct Program {
  std::unique_ptr<CGlyndoraApp> app = std::make_unique<CGlyndoraApp>();
  Program() {
    // The store has to be in place before InitInstance, which loads the settings.
    app->SetProfileStore(MakeMemoryProfileStore());
    app->InitInstance();
  }
  ~Program() {
    // Documents go first, then the application, whose destructor deletes the main frame; Settle
    // then runs what the teardown posted.
    app->CloseAllDocuments(FALSE);
    app.reset();
    Settle();
  }
  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->m_pMainWnd); }
};

double Open(Program& p, const std::string& path) {
  auto t0 = Clock::now();
  p.app->OpenDocumentFile(path.c_str());
  Settle();
  return Since(t0);
}

// The value of what picks the measurement: 0 the bare widget, 1 opening the map, anything else
// numbering it once open.
void Run(benchmark::State& state, const std::string& path, const std::string& label, int what) {
  for (auto _ : state) {
    double t = 0;
    if (what == 0) {
      t = Baseline(path);
    } else {
      // A new program for each iteration, so no document is left from the one before; its start-up
      // and teardown stay outside the measured time.
      Program p;
      double open = Open(p, path);
      if (what == 1) {
        t = open;
      } else {
        auto t0 = Clock::now();
        p.Frame()->SendCommand(ID_TOOLS_NUMBERBRUSHES);
        Settle();
        t = Since(t0);
        // Clears the modified mark, so that the closing in ~Program does not meet a changed
        // document.
        p.Frame()->GetActiveDocument()->SetModifiedFlag(FALSE);
      }
    }
    // The benchmarks are registered with UseManualTime, so this is the time the library reports.
    state.SetIterationTime(t);
    double& best = g_seconds[label];
    // A label not yet timed reads as 0, which counts as no result rather than as the best one.
    if (best == 0 || t < best) best = t;
  }
}

// Child mode: open and number one map, then print the peak resident size.
int MemoryChild(const char* path) {
  Program p;
  p.app->OpenDocumentFile(path);
  Settle();
  p.Frame()->SendCommand(ID_TOOLS_NUMBERBRUSHES);
  Settle();
  // Only the number goes to standard output, because the parent parses that output with atol.
  std::printf("%ld\n", PeakKiB());
  p.Frame()->GetActiveDocument()->SetModifiedFlag(FALSE);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  // Tested before the map is generated, so the child's peak does not include the generator's text,
  // but after QApplication exists, which the windows need.
  if (argc == 3 && std::strcmp(argv[1], "--memory-child") == 0) return MemoryChild(argv[2]);

  QTemporaryDir dir;
  g_generated = dir.filePath("generated.map").toStdString();
  {
    // The block frees the 60 MB string before any benchmark runs.
    std::string map = GenerateMap(60u << 20);
    std::ofstream(g_generated, std::ios::binary).write(map.data(), static_cast<std::streamsize>(map.size()));
  }
  g_real = GLYNDORA_MAPS_DIR "/valve220/msr_NewDeralia.map";

  for (auto [name, path] :
       {std::pair<std::string, std::string>{"generated60MB", g_generated}, {"NewDeralia", g_real}}) {
    // The lambdas keep copies of the path and name, since they run in RunSpecifiedBenchmarks,
    // after the loop variables are gone.
    benchmark::RegisterBenchmark(("Baseline/" + name).c_str(),
                                 [p = path, n = name](benchmark::State& s) { Run(s, p, "baseline/" + n, 0); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("OpenMap/" + name).c_str(),
                                 [p = path, n = name](benchmark::State& s) { Run(s, p, "open/" + n, 1); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("NumberBrushes/" + name).c_str(),
                                 [p = path, n = name](benchmark::State& s) { Run(s, p, "number/" + n, 2); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const char* n : {"generated60MB", "NewDeralia"}) {
    double base = g_seconds[std::string("baseline/") + n];
    // When the command line filters out the baseline there is nothing to divide by, and the map is
    // skipped.
    if (base <= 0) continue;
    std::printf("%s: open %.3f s = %.2f x baseline (%.3f s); Number Brushes %.3f s = %.2f x baseline\n", n,
                g_seconds[std::string("open/") + n], g_seconds[std::string("open/") + n] / base, base,
                g_seconds[std::string("number/") + n], g_seconds[std::string("number/") + n] / base);
  }
  QProcess child;
  // Peak size is a high-water mark of the whole process, which the benchmarks above have already
  // raised here, so a new process of the same program measures it.
  child.start(QString::fromLocal8Bit(argv[0]), {"--memory-child", QString::fromStdString(g_generated)});
  child.waitForFinished(300000);
  // If the child fails to start or prints nothing, this is 0 and no memory line is printed; the
  // same holds for the -1 of an unreadable peak.
  long peak = std::atol(child.readAllStandardOutput().constData());
  // Both sizes are in KiB: a peak of 184320 against a file of 61440 prints 180 MiB and 3.00 x.
  long fileKiB = static_cast<long>(QFile(QString::fromStdString(g_generated)).size() / 1024);
  if (peak > 0 && fileKiB > 0)
    std::printf("peak memory with the 60 MB map open and numbered once: %ld MiB = %.2f x the file's size\n",
                peak / 1024, double(peak) / double(fileKiB));
  return 0;
}
