// Number Brushes, its Undo and its Redo in the real program on the offscreen platform, on
// three shapes of map, against glyndora-number numbering the same file to /dev/null in the
// same run; and the peak resident size of the whole process after open and Number Brushes,
// as a multiple of the file's size. Each map is opened and numbered in a child process.
// Usage: bench_number_command [MB of the ordinary map, default 64] [shapes to run, as digits: 012]
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BenchSupport.h"
#include "MapGenerator.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/MainFrm.h"
#include "platform/app/ProfileStore.h"
#include "platform/docview/CRichEditView.h"
#include "platform/editor/CRichEditCtrl.h"
#include "res/resource.h"

namespace {

using bench::Clock;
using bench::Settle;
using bench::Since;

// Opens path, numbers it, undoes and redoes that; prints the seconds and the peak sizes.
int Child(const char* path) {
  auto app = std::make_unique<CGlyndoraApp>();
  app->SetProfileStore(MakeMemoryProfileStore());
  app->InitInstance();
  auto* frame = static_cast<CMainFrame*>(app->m_pMainWnd);
  app->OpenDocumentFile(path);
  Settle();
  const long opened = bench::PeakKiB();
  CRichEditCtrl& edit = static_cast<CGlyndoraDoc*>(frame->GetActiveDocument())->GetView()->GetRichEditCtrl();
  // The texts compared by their hashes: a copy would count in the peak.
  auto hash = [&edit]() { return std::hash<std::string_view>()(edit.GetBufferView()); };
  const std::size_t before = hash();
  auto t0 = Clock::now();
  frame->SendCommand(ID_TOOLS_NUMBERBRUSHES);
  Settle();
  const double number = Since(t0);
  const long numbered = bench::PeakKiB();
  const std::size_t after = hash();
  t0 = Clock::now();
  frame->SendCommand(ID_EDIT_UNDO);
  Settle();
  const double undo = Since(t0);
  const bool undone = hash() == before;
  t0 = Clock::now();
  edit.Redo();
  Settle();
  const double redo = Since(t0);
  const bool redone = hash() == after && after != before;
  std::printf("%f %f %f %ld %ld %d\n", number, undo, redo, opened, numbered, undone && redone ? 1 : 0);
  frame->GetActiveDocument()->SetModifiedFlag(FALSE);
  app->CloseAllDocuments(FALSE);
  return 0;
}

double Tool(const std::string& path) {
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    const auto t0 = Clock::now();
    tool.start(GLYNDORA_NUMBER_BINARY, {QString::fromStdString(path)});
    tool.waitForFinished(-1);
    const double t = Since(t0);
    if (best == 0 || t < best) best = t;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2]);
  const std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;

  QTemporaryDir dir;
  struct Shape {
    const char* name;
    std::string bytes;
  } shapes[] = {
      {"ordinary", GenerateMap(mb << 20)}, {"one long line", GenerateMap((mb << 20) / 4)}, {"10 M short lines", {}}};
  // The generated map's comment lines left out, its line ends turned into spaces.
  std::string line;
  for (std::size_t at = 0; at < shapes[1].bytes.size();) {
    const std::size_t end = std::min(shapes[1].bytes.find("\r\n", at), shapes[1].bytes.size());
    if (shapes[1].bytes.compare(at, 2, "//") != 0) line.append(shapes[1].bytes, at, end - at).push_back(' ');
    at = end + 2;
  }
  shapes[1].bytes = std::move(line);
  // A world entity of brushes with a line each for the brace, two planes and the end.
  std::string& shortLines = shapes[2].bytes;
  shortLines = "{\r\n\"classname\" \"worldspawn\"\r\n";
  for (int i = 0; i < 2'500'000; ++i) shortLines += "{\r\n( 1 )\r\n( 2 )\r\n}\r\n";
  shortLines += "}\r\n";

  std::printf("%-17s %7s %8s %8s %8s %8s   %-28s %s\n", "map", "MB", "tool s", "number", "undo", "redo",
              "peak after open, numbering", "(seconds: number, undo, redo)");
  const std::string only = argc > 2 ? argv[2] : "012";
  for (std::size_t s = 0; s < std::size(shapes); ++s) {
    if (only.find(char('0' + s)) == std::string::npos) continue;
    const Shape& shape = shapes[s];
    const std::string path = dir.filePath("map.map").toStdString();
    std::ofstream(path, std::ios::binary).write(shape.bytes.data(), static_cast<std::streamsize>(shape.bytes.size()));
    const double tool = Tool(path);
    double number = 0, undo = 0, redo = 0, opened = 0, numbered = 0;
    int exact = 1;
    for (int run = 0; run < 2; ++run) {
      QProcess child;
      child.start(QString::fromLocal8Bit(argv[0]), {"--child", QString::fromStdString(path)});
      child.waitForFinished(-1);
      double n = 0, u = 0, r = 0;
      long o = 0, p = 0;
      int e = 0;
      if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %ld %ld %d", &n, &u, &r, &o, &p, &e) != 6)
        return 1;
      if (run == 0 || n < number) number = n;
      if (run == 0 || u < undo) undo = u;
      if (run == 0 || r < redo) redo = r;
      opened = double(o) * 1024 / double(shape.bytes.size());
      numbered = double(p) * 1024 / double(shape.bytes.size());
      exact &= e;
    }
    std::printf("%-17s %7.1f %8.3f %7.2fx %7.2fx %7.2fx   %5.2fx, %5.2fx %16s %.3f, %.3f, %.3f%s\n", shape.name,
                double(shape.bytes.size()) / 1e6, tool, number / tool, undo / tool, redo / tool, opened, numbered, "",
                number, undo, redo, exact ? "" : "  (undo or redo gave other bytes)");
    std::fflush(stdout);
  }
  return 0;
}
