// The caret's place in the status bar on a 256 MB map: a caret move (Down) and a key typed
// (a letter, and a brace) with the control watched as the map view watches it, against the
// same without; and the time to read the map's structure again after a brace.
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "MapGenerator.h"
#include "platform/editor/CRichEditCtrl.h"
#include "tools/numbering/MapStructure.h"

namespace {

using bench::Clock;
using bench::Settle;
using bench::Since;

// What the map view does: the structure follows the edits, the pane the caret.
struct Watched {
  MapStructure structure;
  QLabel pane;
  bool rebuildPending = false;
  void Attach(CRichEditCtrl& c) {
    c.SetTextChangeHandler([this, &c](long position, std::string_view bytes, bool inserted) {
      structure.Changing(c.GetByteAt(position - 1), position, bytes, inserted);
      if (!structure.Current()) rebuildPending = true;
    });
    c.SetCaretMoveHandler([this, &c]() {
      c.TellPendingInsertion();
      long s = 0, e = 0;
      c.GetSel(s, e);
      pane.setText(QString::fromStdString(structure.PlaceText(std::size_t(e))));
    });
  }
};

void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
  w->repaint();
  Settle();
}

struct Times {
  double down = 1e9, letter = 1e9, brace = 1e9;
};

Times Measure(const std::string& bytes, Watched* watched, double* rebuild) {
  auto c = std::make_unique<CRichEditCtrl>();
  c->Create();
  c->GetWidget()->resize(800, 600);
  c->GetWidget()->show();
  c->StreamInBytes(bytes);
  if (watched) {
    watched->Attach(*c);
    watched->structure.Build(c->GetBufferView());
  }
  QWidget* w = c->GetWidget();
  w->setFocus();
  c->SetSel(long(bytes.size() / 2), long(bytes.size() / 2));
  Settle();
  Times t;
  for (int i = 0; i < 15; ++i) {
    auto t0 = Clock::now();
    Key(w, Qt::Key_Down);
    t.down = std::min(t.down, Since(t0));
  }
  for (int i = 0; i < 15; ++i) {
    Key(w, Qt::Key_End);
    auto t0 = Clock::now();
    Key(w, Qt::Key_X, QStringLiteral("x"));
    t.letter = std::min(t.letter, Since(t0));
    Key(w, Qt::Key_Down);
  }
  for (int i = 0; i < 5; ++i) {
    auto t0 = Clock::now();
    Key(w, Qt::Key_BraceLeft, QStringLiteral("{"));
    t.brace = std::min(t.brace, Since(t0));
    if (watched && rebuild) {
      // The reading the view makes once the edits stop.
      auto t1 = Clock::now();
      c->TellPendingInsertion();
      watched->structure.Build(c->GetBufferView());
      *rebuild = std::min(*rebuild, Since(t1));
    }
    Key(w, Qt::Key_Down);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  const std::size_t mb = argc > 1 ? std::size_t(std::atoi(argv[1])) : 256;
  const std::string map = GenerateMap(mb << 20);
  const Times bare = Measure(map, nullptr, nullptr);
  Watched watched;
  double rebuild = 1e9;
  const Times with = Measure(map, &watched, &rebuild);
  std::printf("%zu MB map, best of the runs, each key with its repaint:\n", mb);
  std::printf("  Down: %.2f ms with the pane, %.2f ms without (%.3f x)\n", with.down * 1e3, bare.down * 1e3,
              with.down / bare.down);
  std::printf("  a letter typed: %.2f ms with the pane, %.2f ms without (%.3f x)\n", with.letter * 1e3,
              bare.letter * 1e3, with.letter / bare.letter);
  std::printf("  a brace typed: %.2f ms with the pane, %.2f ms without (%.3f x)\n", with.brace * 1e3, bare.brace * 1e3,
              with.brace / bare.brace);
  std::printf("  reading the structure again after a brace (on idle): %.0f ms\n", rebuild * 1e3);
  return 0;
}
