// Go To Brush for the last brush of a numbered 60 MB map and Go To Line for its last line,
// in the real program on the offscreen platform, against a baseline measured in the same
// run: std::string_view::find of the same pattern over a copy of the map's bytes.
//
// Each command is measured twice: its work after the dialog (the calls the handler makes,
// through the same view and control), and the whole command sent to the main frame with
// the dialog answered at once by a timer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "MapGenerator.h"
#include "app/GlyndoraApp.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/app/ProfileStore.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocument.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"
#include "tools/numbering/Annotations.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Session {
  std::unique_ptr<CGlyndoraApp> app;
  std::string bytes;  // the numbered text, a copy for the baseline
  std::string pattern;
  int entity = 0, brush = 0;
  int lastLine = 0;

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->m_pMainWnd); }
  CGlyndoraView* View() const { return dynamic_cast<CGlyndoraView*>(Frame()->GetActiveView()); }
};

Session* g_session = nullptr;
std::map<std::string, double> g_best;  // best seconds per label

void Record(const std::string& label, double t) {
  double& best = g_best[label];
  if (best == 0 || t < best) best = t;
}

// A program with a new map holding the generated text, numbered by its command.
std::unique_ptr<Session> Start() {
  auto s = std::make_unique<Session>();
  s->app = std::make_unique<CGlyndoraApp>();
  s->app->SetProfileStore(MakeMemoryProfileStore());
  s->app->InitInstance();
  s->Frame()->SendCommand(ID_FILE_NEW);
  s->View()->GetRichEditCtrl().StreamInBytes(GenerateMap(60u << 20));
  s->Frame()->SendCommand(ID_TOOLS_NUMBERBRUSHES);
  QApplication::processEvents();
  CRichEditCtrl& edit = s->View()->GetRichEditCtrl();
  s->bytes = std::string(edit.GetBufferView());
  // The last brush comment of the text is the last brush of the last entity with brushes.
  const std::string tag(annotations::kBrushPatternPrefix);
  const std::size_t at = s->bytes.rfind(tag);
  if (at != std::string::npos && std::sscanf(s->bytes.c_str() + at + tag.size(), "%d-%d", &s->entity, &s->brush) == 2)
    s->pattern = annotations::BrushPattern(s->entity, s->brush);
  s->lastLine = edit.GetLineCount() - 1;
  return s;
}

// Answers the next modal dialog with the given values and OK, as soon as it shows.
void AnswerNextDialog(const char* entity, bool andBrush, const char* brush, const char* line) {
  QTimer::singleShot(0, [=]() {
    QWidget* dlg = QApplication::activeModalWidget();
    if (dlg == nullptr) {
      AnswerNextDialog(entity, andBrush, brush, line);
      return;
    }
    auto set = [dlg](int id, const char* text) {
      if (auto* e = dlg->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id))) e->setText(QString::fromLatin1(text));
    };
    if (entity) set(IDC_ENTITY, entity);
    if (brush) set(IDC_BRUSH, brush);
    if (line) set(IDC_LINE, line);
    if (auto* box = dlg->findChild<QCheckBox*>(QStringLiteral("ctl%1").arg(IDC_ANDBRUSH))) {
      if (box->isChecked() != andBrush) box->click();
    }
    if (auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(IDOK))) ok->click();
  });
}

void Baseline(benchmark::State& state) {
  const std::string_view bytes = g_session->bytes;
  std::size_t hit = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    hit = bytes.find(g_session->pattern);
    benchmark::DoNotOptimize(hit);
    const double t = Since(t0);
    state.SetIterationTime(t);
    Record("baseline", t);
  }
  state.counters["hit"] = static_cast<double>(hit);
}

// What the handler does once the dialog has ended with OK.
void GoToBrushSearch(benchmark::State& state) {
  CGlyndoraView* view = g_session->View();
  long start = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    view->GetRichEditCtrl().SetSel(0, 0);
    const BOOL found = view->FindTextSimple(g_session->pattern.c_str(), TRUE, TRUE);
    const double t = Since(t0);
    long end = 0;
    view->GetRichEditCtrl().GetSel(start, end);
    if (!found) state.SkipWithError("the last brush was not found");
    state.SetIterationTime(t);
    Record("brush search", t);
  }
  state.counters["hit"] = static_cast<double>(start);
}

void GoToBrushCommand(benchmark::State& state) {
  const std::string entity = std::to_string(g_session->entity), brush = std::to_string(g_session->brush);
  for (auto _ : state) {
    AnswerNextDialog(entity.c_str(), true, brush.c_str(), nullptr);
    auto t0 = Clock::now();
    g_session->Frame()->SendCommand(ID_TOOLS_GOTOBRUSH);
    const double t = Since(t0);
    if (g_session->View()->GetRichEditCtrl().GetSelText() != g_session->pattern)
      state.SkipWithError("the command did not select the last brush");
    state.SetIterationTime(t);
    Record("brush command", t);
  }
}

// What the handler does once the dialog has ended with OK: both offsets and the selection.
void GoToLineSelect(benchmark::State& state) {
  CRichEditCtrl& edit = g_session->View()->GetRichEditCtrl();
  const int n = static_cast<int>(state.range(0)) < 0 ? g_session->lastLine : static_cast<int>(state.range(0));
  for (auto _ : state) {
    edit.SetSel(0, 0);
    auto t0 = Clock::now();
    const long start = edit.LineIndex(n);
    const long end = edit.LineIndex(n + 1);
    edit.SetSel(start, end);
    const double t = Since(t0);
    state.SetIterationTime(t);
    Record("line select " + std::to_string(state.range(0)), t);
  }
}

void GoToLineCommand(benchmark::State& state) {
  const std::string line = std::to_string(g_session->lastLine);
  for (auto _ : state) {
    AnswerNextDialog(nullptr, false, nullptr, line.c_str());
    auto t0 = Clock::now();
    g_session->Frame()->SendCommand(ID_TOOLS_GOTOLINE);
    const double t = Since(t0);
    state.SetIterationTime(t);
    Record("line command", t);
  }
}

// The view painted once the line is selected: the editor's own cost of showing it.
void GoToLineRepaint(benchmark::State& state) {
  CRichEditCtrl& edit = g_session->View()->GetRichEditCtrl();
  QWidget* w = g_session->View()->GetWidget();
  const int n = state.range(0) < 0 ? g_session->lastLine : static_cast<int>(state.range(0));
  int k = 0;
  for (auto _ : state) {
    const int line = n - (++k % 2);  // alternate, so that every paint shows a new selection
    edit.SetSel(edit.LineIndex(line), edit.LineIndex(line + 1));
    auto t0 = Clock::now();
    w->repaint();
    const double t = Since(t0);
    state.SetIterationTime(t);
    Record("line repaint " + std::to_string(state.range(0)), t);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  std::unique_ptr<Session> session = Start();
  g_session = session.get();
  if (session->pattern.empty()) {
    std::fprintf(stderr, "the generated map has no brush comment after numbering\n");
    return 1;
  }
  std::printf("map: %zu bytes, %d lines; last brush %s\n", session->bytes.size(), session->lastLine + 1,
              session->pattern.c_str());

  benchmark::RegisterBenchmark("Baseline/string_view_find", Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GoToBrush/search", GoToBrushSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GoToBrush/command", GoToBrushCommand)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GoToLine/select", GoToLineSelect)
      ->Arg(0)
      ->Arg(500000)
      ->Arg(-1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("GoToLine/command", GoToLineCommand)
      ->UseManualTime()
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GoToLine/repaint", GoToLineRepaint)
      ->Arg(1)
      ->Arg(500000)
      ->Arg(-1)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double base = g_best["baseline"];
  if (base > 0)
    std::printf("Go To Brush: search %.2f ms = %.2f x baseline (%.2f ms); whole command %.2f ms = %.2f x baseline\n",
                g_best["brush search"] * 1e3, g_best["brush search"] / base, base * 1e3, g_best["brush command"] * 1e3,
                g_best["brush command"] / base);
  std::printf(
      "Go To Line, last line: select %.4f ms; whole command %.2f ms; repaint of the view %.1f ms (line 1: %.1f ms)\n",
      g_best["line select -1"] * 1e3, g_best["line command"] * 1e3, g_best["line repaint -1"] * 1e3,
      g_best["line repaint 1"] * 1e3);
  session->Frame()->GetActiveDocument()->SetModifiedFlag(FALSE);
  session->app->CloseAllDocuments(FALSE);
  return 0;
}
