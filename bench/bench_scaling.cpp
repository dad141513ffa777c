// One map size through the real program, step by step, each step against a baseline measured
// in the same process on the same platform (run it on xcb under Xvfb to see what the X11
// platform adds; bench/scaling.py does that for every size and prints the table):
//   open           File > Open's path            / readAll + SCI_SETTEXT in a bare shown widget
//   number         Tools > Number Brushes        / the same load baseline
//   go to brush    Tools > Go To Brush, last one / string_view::find + one repaint of the view
//   find           Edit > Find, Find Next        / the same
//   key            a key typed near the end      / the same key in the bare widget on 64 KiB
//   save           File > Save                   / the bytes written by QSaveFile, as a save does
// and the peak resident memory after each step, above the process's before the map, as a
// multiple of the file. The baselines run in a process of their own, so that the program's
// peaks are its own. Output: one line of "name=value" pairs, times in seconds.
//
// Usage: bench_scaling baseline <megabytes> <work folder>   (writes <work folder>/scaling.map)
//        bench_scaling program <work folder>                (reads it, then deletes it)
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BenchSupport.h"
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

using bench::Clock;
using bench::PeakKiB;
using bench::Settle;
using bench::Since;

constexpr int kRounds = 3;

double Best(const std::function<double()>& run) {
  double best = 1e30;
  for (int i = 0; i < kRounds; ++i) best = std::min(best, run());
  return best;
}

// Runs fill on the next modal dialog as soon as it shows.
void OnNextDialog(std::function<void(QWidget*)> fill) {
  QTimer::singleShot(0, [fill]() {
    QWidget* dlg = QApplication::activeModalWidget();
    if (dlg == nullptr) {
      OnNextDialog(fill);
      return;
    }
    fill(dlg);
  });
}

template <typename T>
T* Control(QWidget* dlg, int id) {
  return dlg->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

// A key pressed and released on widget, then the repaint it causes.
double TypeKey(QWidget* widget) {
  auto t0 = Clock::now();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
  widget->repaint();
  Settle();
  return Since(t0);
}

// The baselines that need no program: the bare widget loading the file, a key typed near
// its end, and the bytes saved.
int Baselines(std::size_t megabytes, const std::string& folder) {
  const std::string path = folder + "/scaling.map";
  const std::string map = GenerateMap(megabytes << 20);
  std::ofstream(path, std::ios::binary).write(map.data(), static_cast<std::streamsize>(map.size()));
  QsciScintillaBase bare;
  bare.resize(800, 600);
  bare.show();
  Settle();
  const double load = Best([&]() {
    bare.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    Settle();
    auto t0 = Clock::now();
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    bare.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
    Settle();
    return Since(t0);
  });
  // The key's baseline is the bare widget on the map's first 64 KiB: what a key costs when the
  // map's size does not count (the bare widget's own key cost grows with the text).
  const std::string piece = map.substr(0, map.rfind('\n', 64 << 10) + 1);
  bare.SendScintilla(QsciScintillaBase::SCI_SETTEXT, piece.c_str());
  bare.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(piece.size() - 10));
  Settle();
  const double key = Best([&]() { return TypeKey(&bare); });
  const std::string copy = folder + "/copy.map";
  const double save = Best([&]() {
    auto t0 = Clock::now();
    QSaveFile f(QString::fromStdString(copy));
    f.open(QIODevice::WriteOnly);
    f.write(map.data(), static_cast<qint64>(map.size()));
    f.commit();
    return Since(t0);
  });
  std::remove(copy.c_str());
  std::printf("mb=%zu bytes=%zu load_base=%.5g key_base=%.5g save_base=%.5g\n", megabytes, map.size(), load, key, save);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "baseline") return Baselines(std::strtoul(argv[2], nullptr, 10), argv[3]);
  if (argc != 3 || std::string(argv[1]) != "program") {
    std::fprintf(stderr, "usage: bench_scaling baseline <megabytes> <work folder> | program <work folder>\n");
    return 2;
  }
  const std::string folder = argv[2];
  const std::string path = folder + "/scaling.map";
  std::map<std::string, double> out;
  const std::size_t size = static_cast<std::size_t>(QFile(QString::fromStdString(path)).size());
  Settle();

  CGlyndoraApp app;
  app.SetProfileStore(MakeMemoryProfileStore());
  app.InitInstance();
  auto* frame = static_cast<CMainFrame*>(app.m_pMainWnd);
  Settle();
  const long before = PeakKiB();
  auto peak = [&](const char* step) {
    out[std::string("mem_") + step] = double(PeakKiB() - before) * 1024.0 / double(size);
  };

  auto t0 = Clock::now();
  app.OpenDocumentFile(path.c_str());
  Settle();
  out["open"] = Since(t0);
  peak("open");
  auto* view = dynamic_cast<CGlyndoraView*>(frame->GetActiveView());
  if (view == nullptr) {
    std::fprintf(stderr, "the map did not open\n");
    return 1;
  }
  CRichEditCtrl& edit = view->GetRichEditCtrl();

  t0 = Clock::now();
  frame->SendCommand(ID_TOOLS_NUMBERBRUSHES);
  Settle();
  out["number"] = Since(t0);
  peak("number");

  // The last brush comment, and the baseline of both searches: the byte search and one
  // repaint of the view.
  const std::string text(edit.GetBufferView());
  const std::string tag(annotations::kBrushPatternPrefix);
  const std::size_t at = text.rfind(tag);
  int entity = 0, brush = 0;
  std::sscanf(text.c_str() + at + tag.size(), "%d-%d", &entity, &brush);
  const std::string comment = text.substr(at, text.find_first_of("\r\n", at) - at);
  const double searchBase = Best([&]() {
    auto s0 = Clock::now();
    std::size_t hit = std::string_view(text).find(comment);
    if (hit != at) std::fprintf(stderr, "the baseline found another hit\n");
    view->GetWidget()->repaint();
    return Since(s0);
  });

  const std::string e = std::to_string(entity), b = std::to_string(brush);
  out["goto"] = Best([&]() {
    edit.SetSel(0, 0);
    Settle();
    OnNextDialog([&](QWidget* dlg) {
      Control<QLineEdit>(dlg, IDC_ENTITY)->setText(QString::fromStdString(e));
      if (auto* box = Control<QCheckBox>(dlg, IDC_ANDBRUSH); !box->isChecked()) box->click();
      Control<QLineEdit>(dlg, IDC_BRUSH)->setText(QString::fromStdString(b));
      Control<QPushButton>(dlg, IDOK)->click();
    });
    auto s0 = Clock::now();
    frame->SendCommand(ID_TOOLS_GOTOBRUSH);
    Settle();
    const double t = Since(s0);
    if (edit.GetSelText() != comment) std::fprintf(stderr, "Go To Brush missed\n");
    return t;
  });
  peak("goto");

  out["find"] = Best([&]() {
    edit.SetSel(0, 0);
    Settle();
    OnNextDialog([&](QWidget* dlg) {
      dlg->findChild<QLineEdit*>(QStringLiteral("findWhat"))->setText(QString::fromStdString(comment));
      dlg->findChild<QPushButton*>(QStringLiteral("findNext"))->click();
      dlg->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    });
    auto s0 = Clock::now();
    frame->SendCommand(ID_EDIT_FIND);
    Settle();
    const double t = Since(s0);
    if (edit.GetSelText() != comment) std::fprintf(stderr, "Find missed\n");
    return t;
  });
  peak("find");

  edit.SetSel(static_cast<long>(text.size() - 10), static_cast<long>(text.size() - 10));
  Settle();
  out["key"] = Best([&]() { return TypeKey(view->GetWidget()); });
  peak("key");
  for (int i = 0; i < kRounds; ++i) frame->SendCommand(ID_EDIT_UNDO);
  Settle();
  peak("undo");

  out["save"] = Best([&]() {
    edit.SetModify(TRUE);
    auto s0 = Clock::now();
    frame->SendCommand(ID_FILE_SAVE);
    Settle();
    return Since(s0);
  });
  peak("save");
  out["search_base"] = searchBase;

  std::printf("bytes=%zu", size);
  for (const auto& [name, value] : out) std::printf(" %s=%.4g", name.c_str(), value);
  std::printf("\n");
  std::fflush(stdout);
  frame->GetActiveDocument()->SetModifiedFlag(FALSE);
  app.CloseAllDocuments(FALSE);
  std::remove(path.c_str());
  return 0;
}
