// Find Next on a numbered 64 MB map for its last hit, with and without case and whole words,
// against a baseline measured in the same run: std::string_view::find of the same pattern
// over a copy of the map's bytes. Two patterns: the last brush comment (it starts with a
// slash, no letter) and the same without its slashes and tag (it starts with a letter, which
// without case has two forms to look for).
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "MapGenerator.h"
#include "platform/editor/CRichEditCtrl.h"
#include "tools/numbering/Annotations.h"
#include "tools/numbering/NumberBrushes.h"

namespace {

using bench::Clock;
using bench::Settle;
using bench::Since;

std::unique_ptr<CRichEditCtrl> g_ctrl;
std::string g_bytes;
std::map<std::string, std::string> g_patterns;  // name -> pattern
std::map<std::string, double> g_best;

void Record(benchmark::State& state, const std::string& label, double t) {
  state.SetIterationTime(t);
  double& best = g_best[label];
  if (best == 0 || t < best) best = t;
}

void Baseline(benchmark::State& state, const std::string& name) {
  const std::string_view bytes = g_bytes;
  const std::string& pattern = g_patterns[name];
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::size_t hit = bytes.find(pattern);
    benchmark::DoNotOptimize(hit);
    Record(state, "baseline/" + name, Since(t0));
  }
}

// Find Next from the start of the text: the search, the selection and the scroll.
void FindNext(benchmark::State& state, const std::string& name, BOOL matchCase, BOOL wholeWord) {
  const std::string& pattern = g_patterns[name];
  const std::size_t want = g_bytes.rfind(pattern);
  for (auto _ : state) {
    g_ctrl->SetSel(0, 0);
    auto t0 = Clock::now();
    const BOOL found = g_ctrl->FindAndSelect(pattern, matchCase, wholeWord);
    const double t = Since(t0);
    long start = 0, end = 0;
    g_ctrl->GetSel(start, end);
    if (!found || static_cast<std::size_t>(start) != want) state.SkipWithError("not the last hit");
    Record(state, name + (matchCase ? "/case" : "/nocase") + (wholeWord ? "/word" : "/any"), t);
  }
}

// Scintilla's own search without case, the path Find took before: for comparison.
void ScintillaSearch(benchmark::State& state, const std::string& name) {
  const std::string& pattern = g_patterns[name];
  auto* sci = static_cast<QsciScintillaBase*>(g_ctrl->GetWidget());
  for (auto _ : state) {
    auto t0 = Clock::now();
    sci->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0UL);
    sci->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, 0UL, static_cast<long>(g_bytes.size()));
    long hit = sci->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<uintptr_t>(pattern.size()),
                                  pattern.data());
    benchmark::DoNotOptimize(hit);
    Record(state, "scintilla/" + name, Since(t0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  g_bytes = NumberBrushes(GenerateMap(64u << 20));
  g_ctrl = std::make_unique<CRichEditCtrl>();
  g_ctrl->Create();
  g_ctrl->GetWidget()->resize(800, 600);
  g_ctrl->GetWidget()->show();
  g_ctrl->StreamInBytes(g_bytes);
  Settle();
  // The last brush comment: every earlier hit of its pattern is one of a longer number.
  const std::string tag(annotations::kBrushPatternPrefix);
  const std::size_t at = g_bytes.rfind(tag);
  const std::size_t end = g_bytes.find_first_of("\r\n", at);
  g_patterns["comment"] = g_bytes.substr(at, end - at);
  g_patterns["letter"] = g_patterns["comment"].substr(tag.size() - 6);
  std::printf("map: %zu bytes; patterns '%s' and '%s'\n", g_bytes.size(), g_patterns["comment"].c_str(),
              g_patterns["letter"].c_str());

  for (const auto& entry : g_patterns) {
    const std::string name = entry.first;
    auto add = [&](const std::string& label, auto fn) {
      benchmark::RegisterBenchmark(label.c_str(), fn)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    };
    add("Baseline/" + name, [name](benchmark::State& s) { Baseline(s, name); });
    add("ScintillaSearch/" + name, [name](benchmark::State& s) { ScintillaSearch(s, name); });
    for (BOOL matchCase : {TRUE, FALSE})
      for (BOOL wholeWord : {TRUE, FALSE})
        add("FindNext/" + name + (matchCase ? "/case" : "/nocase") + (wholeWord ? "/word" : "/any"),
            [=](benchmark::State& s) { FindNext(s, name, matchCase, wholeWord); });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const auto& entry : g_patterns) {
    const std::string& name = entry.first;
    const double base = g_best["baseline/" + name];
    std::printf("Find Next to the last hit of '%s' (baseline string_view::find %.2f ms):", entry.second.c_str(),
                base * 1e3);
    for (const char* combo : {"case/word", "case/any", "nocase/word", "nocase/any"})
      std::printf(" %s %.2f x", combo, g_best[name + "/" + combo] / base);
    std::printf("; Scintilla's own search without case %.1f x\n", g_best["scintilla/" + name] / base);
  }
  g_ctrl.reset();  // before the application goes
  return 0;
}
