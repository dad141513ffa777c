// Tools > Number Brushes on the active map.
// A member of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include "frame/GlyndoraView.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CControlBar.h"
#include "platform/frames/CFrameWnd.h"
#include "tools/numbering/NumberBrushes.h"

void CGlyndoraView::OnToolsNumberBrushes() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const char* text) {
    if (frame) frame->SetMessageText(text);
  };
  // The bar looked up once: the progress text is set for every line.
  CStatusBar* bar = frame != nullptr ? dynamic_cast<CStatusBar*>(frame->GetMessageBar()) : nullptr;
  // The line count, once, for the progress texts.
  const long lineCount = static_cast<long>(edit.SendMessage(EM_GETLINECOUNT));
  BeginWaitCursor();
  status("Numbering brushes...");
  // A progress text for every line: before a chunk, those up to its first line.
  long told = 0;
  auto tellUpTo = [&](long end) {
    for (; bar != nullptr && told < end; ++told)
      bar->SetPaneText0Counts("Numbering brushes... %ld/%ld lines", told, lineCount);
  };
  // The numbered text goes to the editor a chunk at a time, its line ends in the map's
  // style; the editor keeps only what changed, as one undo step.
  ChunkedNumbering how;
  how.lineEnd = linemodel::LineEndChars(edit.GetLineEndStyle());
  how.progress = [&](std::size_t index, std::size_t) { tellUpTo(static_cast<long>(index) + 1); };
  edit.RewriteText([&](const std::function<void(std::string_view)>& put) {
    NumberBrushesInChunks(
        edit.GetBufferView(),
        [&put](std::string_view output, std::string_view) {
          put(output);
          return true;
        },
        how);
    tellUpTo(lineCount);
  });
  status("Brush numbering completed");
  EndWaitCursor();
}
