// The rich-edit control on a 60 MB map: loading, all lines out, replacing the whole text and
// saving, each against a baseline measured in the same run (a bare, shown Scintilla widget
// loading the same bytes with SCI_SETTEXT); and a key typed near the end of the map against
// the same in the bare widget. Also the peak memory of the control holding the
// map and after one whole-text replace, in a child process.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "MapGenerator.h"
#include "platform/core/LineModel.h"
#include "platform/editor/CRichEditCtrl.h"

namespace {

using bench::Clock;
using bench::PeakKiB;
using bench::Settle;
using bench::Since;

std::map<std::string, std::string> g_maps;  // name -> bytes
std::map<std::string, double> g_best;       // label -> best seconds

// The map with every brace followed by a comment, as numbering makes it.
std::string Annotated(const std::string& map) {
  std::string out;
  out.reserve(map.size() + map.size() / 8);
  for (char c : map) {
    out.push_back(c);
    if (c == '{') out.append(" // [QZ] Brush 0-0");
  }
  return out;
}

std::unique_ptr<CRichEditCtrl> ShownEditor() {
  auto c = std::make_unique<CRichEditCtrl>();
  c->Create();
  c->GetWidget()->resize(800, 600);
  c->GetWidget()->show();
  Settle();
  return c;
}

// What the map view does right after a map is loaded: its font and colours, for the default
// format and (with everything selected) for all text, the selection put back.
void StyleLikeTheView(CRichEditCtrl& c) {
  CHARFORMAT cf{};
  cf.cbSize = sizeof(CHARFORMAT);
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_ITALIC | CFM_BOLD;
  cf.yHeight = 200;
  std::strcpy(cf.szFaceName, "DejaVu Sans Mono");
  c.SetDefaultCharFormat(cf);
  CHARRANGE cr;
  c.GetSel(cr);
  c.SetSel(0, -1);
  c.SetSelectionCharFormat(cf);
  c.SetSel(cr);
  c.SetBackgroundColor(FALSE, 0x00F0F0F0);
}

void Record(benchmark::State& state, const std::string& label, double t) {
  state.SetIterationTime(t);
  double& best = g_best[label];
  if (best == 0 || t < best) best = t;
}

void Baseline(benchmark::State& state, const std::string& name) {
  const std::string& bytes = g_maps[name];
  for (auto _ : state) {
    QsciScintillaBase editor;
    editor.resize(800, 600);
    editor.show();
    Settle();
    auto t0 = Clock::now();
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.c_str());
    Settle();
    Record(state, "baseline/" + name, Since(t0));
  }
}

void Load(benchmark::State& state, const std::string& name) {
  const std::string& bytes = g_maps[name];
  for (auto _ : state) {
    auto c = ShownEditor();
    auto t0 = Clock::now();
    c->StreamInBytes(bytes);
    StyleLikeTheView(*c);
    Settle();
    c->GetWidget()->repaint();
    Record(state, "load/" + name, Since(t0));
  }
}

void LinesOut(benchmark::State& state, const std::string& name) {
  auto c = ShownEditor();
  c->StreamInBytes(g_maps[name]);
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::size_t total = 0;
    const int count = c->GetLineCount();
    char line[8192];
    for (int i = 0; i < count; ++i) total += static_cast<std::size_t>(c->GetLine(i, line, 8192));
    benchmark::DoNotOptimize(total);
    Record(state, "lines/" + name, Since(t0));
  }
}

void ReplaceAll(benchmark::State& state, const std::string& name) {
  const std::string annotated = Annotated(g_maps[name]);
  for (auto _ : state) {
    auto c = ShownEditor();
    c->StreamInBytes(g_maps[name]);
    auto t0 = Clock::now();
    c->ReplaceAllText(annotated);
    Settle();
    Record(state, "replace/" + name, Since(t0));
  }
}

void StreamOut(benchmark::State& state, const std::string& name) {
  auto c = ShownEditor();
  c->StreamInBytes(g_maps[name]);
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::string out = c->StreamOutBytes();
    benchmark::DoNotOptimize(out.data());
    Record(state, "save/" + name, Since(t0));
  }
}

// Child mode: the peak after loading the map, and after one whole-text replace.
int MemoryChild() {
  long before = 0, loaded = 0;
  {
    std::string map = GenerateMap(60u << 20);
    const std::string annotated = Annotated(map);
    before = PeakKiB();
    auto c = ShownEditor();
    c->StreamInBytes(map);
    Settle();
    loaded = PeakKiB();
    c->ReplaceAllText(annotated);
    Settle();
    std::printf("%zu %ld %ld %ld\n", map.size(), before, loaded, PeakKiB());
  }
  return 0;
}

// One character typed near the end of the map and the view repainted, in the control and
// (baseline) in a bare widget holding the same text.
void TypeAtEnd(benchmark::State& state, const std::string& name, bool bare) {
  const std::string& bytes = g_maps[name];
  std::unique_ptr<CRichEditCtrl> ctrl;
  std::unique_ptr<QsciScintillaBase> plain;
  QWidget* widget = nullptr;
  if (bare) {
    plain = std::make_unique<QsciScintillaBase>();
    plain->resize(800, 600);
    plain->show();
    plain->SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.c_str());
    widget = plain.get();
  } else {
    ctrl = ShownEditor();
    ctrl->StreamInBytes(bytes);
    widget = ctrl->GetWidget();
  }
  auto* sci = static_cast<QsciScintillaBase*>(widget);
  const unsigned long end = static_cast<unsigned long>(bytes.size() - 10);
  sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, end);
  Settle();
  for (auto _ : state) {
    auto t0 = Clock::now();
    sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
    widget->repaint();
    Settle();
    Record(state, (bare ? "typebare/" : "type/") + name, Since(t0));
  }
}

void TypeAtEndBare(benchmark::State& state, const std::string& name) { TypeAtEnd(state, name, true); }
void TypeAtEndControl(benchmark::State& state, const std::string& name) { TypeAtEnd(state, name, false); }

// A map whose text is one 2 MB line: a key typed in its middle, the caret moved one character
// right, to the line's end and back to its start, each with the repaint, in the control.
// The line is a generated map with its line ends turned into spaces, so that its numbers and
// names vary as a real map's do.
std::string LongLine() {
  std::string line = GenerateMap(2u << 20);
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r') continue;
    out += line[i] == '\n' ? ' ' : line[i];
  }
  return out;
}

void LongLineKey(benchmark::State& state, int key) {
  const std::string line = LongLine();
  auto ctrl = ShownEditor();
  auto t0 = Clock::now();
  ctrl->StreamInBytes(line);
  StyleLikeTheView(*ctrl);
  Settle();
  ctrl->GetWidget()->repaint();
  Record(state, "longopen", Since(t0));
  auto* sci = static_cast<QsciScintillaBase*>(ctrl->GetWidget());
  sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(line.size() / 2));
  ctrl->GetWidget()->repaint();
  Settle();
  const std::string label = "longkey" + std::to_string(key);
  for (auto _ : state) {
    auto t1 = Clock::now();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? QStringLiteral("x") : QString());
    QApplication::sendEvent(ctrl->GetWidget(), &press);
    ctrl->GetWidget()->repaint();
    Settle();
    Record(state, label, Since(t1));
  }
}

// The 2 MB line pasted into a map of short lines, then a key typed in its middle with the
// repaint; the paste itself and its repaint are timed once.
void PastedLineKey(benchmark::State& state) {
  const std::string line = LongLine();
  auto ctrl = ShownEditor();
  ctrl->StreamInBytes("{\n\"classname\" \"worldspawn\"\n}\n");
  StyleLikeTheView(*ctrl);
  Settle();
  QApplication::clipboard()->setText(QString::fromStdString(line));
  ctrl->SetSel(2, 2);
  auto t0 = Clock::now();
  ctrl->Paste();
  Settle();
  ctrl->GetWidget()->repaint();
  Record(state, "longpaste", Since(t0));
  auto* sci = static_cast<QsciScintillaBase*>(ctrl->GetWidget());
  sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(line.size() / 2));
  ctrl->GetWidget()->repaint();
  Settle();
  for (auto _ : state) {
    auto t1 = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(ctrl->GetWidget(), &press);
    ctrl->GetWidget()->repaint();
    Settle();
    Record(state, "pastedkey", Since(t1));
  }
}

// A font change and the next paint, on the 2 MB line and on a generated map of the same size
// with ordinary lines, each opened as the view opens it; the font goes back and forth between
// two sizes.
void FontChange(benchmark::State& state, bool longLine) {
  const std::string bytes = longLine ? LongLine() : GenerateMap(2u << 20);
  auto ctrl = ShownEditor();
  ctrl->StreamInBytes(bytes);
  StyleLikeTheView(*ctrl);
  Settle();
  ctrl->GetWidget()->repaint();
  CHARFORMAT cf{};
  cf.cbSize = sizeof(CHARFORMAT);
  cf.dwMask = CFM_SIZE;
  int round = 0;
  for (auto _ : state) {
    cf.yHeight = (round++ % 2 == 0) ? 240 : 200;
    auto t0 = Clock::now();
    ctrl->SetDefaultCharFormat(cf);
    Settle();
    ctrl->GetWidget()->repaint();
    Record(state, longLine ? "fontlong" : "fontshort", Since(t0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--memory-child") == 0) return MemoryChild();

  g_maps["crlf60MB"] = GenerateMap(60u << 20);
  g_maps["lf60MB"] = linemodel::JoinLines(g_maps["crlf60MB"], linemodel::LineEnd::LF);
  for (const auto& entry : g_maps) {
    const std::string name = entry.first;
    auto add = [&](const char* what, void (*fn)(benchmark::State&, const std::string&)) {
      benchmark::RegisterBenchmark((std::string(what) + "/" + name).c_str(),
                                   [fn, name](benchmark::State& s) { fn(s, name); })
          ->UseManualTime()
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    };
    add("Baseline", Baseline);
    add("StreamIn", Load);
    add("LinesOut", LinesOut);
    add("ReplaceAllText", ReplaceAll);
    add("StreamOut", StreamOut);
    add("TypeAtEndBareWidget", TypeAtEndBare);
    add("TypeAtEnd", TypeAtEndControl);
  }
  for (const auto& [name, key] : {std::pair<const char*, int>{"Type", Qt::Key_X},
                                  {"Right", Qt::Key_Right},
                                  {"End", Qt::Key_End},
                                  {"Home", Qt::Key_Home}})
    benchmark::RegisterBenchmark((std::string("LongLine2MB/") + name).c_str(),
                                 [key](benchmark::State& s) { LongLineKey(s, key); })
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LongLine2MB/TypeInPasted", PastedLineKey)
      ->UseManualTime()
      ->Iterations(6)
      ->Unit(benchmark::kMillisecond);
  for (const auto& [name, longLine] : {std::pair<const char*, bool>{"LongLine2MB", true}, {"Lines2MB", false}})
    benchmark::RegisterBenchmark((std::string("FontChange/") + name).c_str(),
                                 [longLine](benchmark::State& s) { FontChange(s, longLine); })
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const auto& entry : g_maps) {
    const std::string& n = entry.first;
    const double base = g_best["baseline/" + n];
    if (base <= 0) continue;
    std::printf(
        "%s: baseline SCI_SETTEXT %.3f s; load %.2f x, all lines out %.2f x, replace whole text %.2f x, "
        "save %.2f x the baseline\n",
        n.c_str(), base, g_best["load/" + n] / base, g_best["lines/" + n] / base, g_best["replace/" + n] / base,
        g_best["save/" + n] / base);
    if (g_best["typebare/" + n] > 0)
      std::printf("%s: a key typed near the end and the repaint: %.1f ms, a bare widget %.1f ms (%.3f x)\n", n.c_str(),
                  g_best["type/" + n] * 1e3, g_best["typebare/" + n] * 1e3,
                  g_best["type/" + n] / g_best["typebare/" + n]);
  }
  if (g_best["longkey" + std::to_string(Qt::Key_X)] > 0)
    std::printf(
        "one 2 MB line: open %.0f ms (%.2f x the 60 MB map's open with the view's styling); a key typed in its middle "
        "%.1f ms, Right %.1f ms, End %.1f ms, Home %.1f ms "
        "(each with the repaint)\n",
        g_best["longopen"] * 1e3, g_best["longopen"] / g_best["load/crlf60MB"],
        g_best["longkey" + std::to_string(Qt::Key_X)] * 1e3, g_best["longkey" + std::to_string(Qt::Key_Right)] * 1e3,
        g_best["longkey" + std::to_string(Qt::Key_End)] * 1e3, g_best["longkey" + std::to_string(Qt::Key_Home)] * 1e3);
  if (g_best["pastedkey"] > 0)
    std::printf(
        "the 2 MB line pasted into a map of short lines: paste %.0f ms; a key typed in its middle %.1f ms (%.2f x "
        "the same key on the line opened)\n",
        g_best["longpaste"] * 1e3, g_best["pastedkey"] * 1e3,
        g_best["pastedkey"] / g_best["longkey" + std::to_string(Qt::Key_X)]);
  if (g_best["fontshort"] > 0)
    std::printf(
        "a font change and the next paint: %.1f ms on the 2 MB line, %.1f ms on 2 MB of ordinary lines (%.2f x); "
        "the line's open %.0f ms\n",
        g_best["fontlong"] * 1e3, g_best["fontshort"] * 1e3, g_best["fontlong"] / g_best["fontshort"],
        g_best["longopen"] * 1e3);
  QProcess child;
  child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--memory-child")});
  child.waitForFinished(300000);
  unsigned long size = 0;
  long before = 0, loaded = 0, replaced = 0;
  if (std::sscanf(child.readAllStandardOutput().constData(), "%lu %ld %ld %ld", &size, &before, &loaded, &replaced) ==
          4 &&
      size > 0) {
    const double fileKiB = double(size) / 1024.0;
    std::printf(
        "peak memory above the map's own bytes: loaded %.2f x, after replacing the whole text %.2f x the "
        "map's size\n",
        double(loaded - before) / fileKiB, double(replaced - before) / fileKiB);
  }
  return 0;
}
