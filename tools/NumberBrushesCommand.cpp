// Tools > Number Brushes on the active map.
#include <cstdio>

#include "frame/GlyndoraView.h"
#include "platform/CFrameWnd.h"
#include "platform/CWinApp.h"
#include "platform/core/LineModel.h"
#include "platform/editor/CRichEditCtrl.h"
#include "tools/numbering/NumberBrushes.h"

namespace {

// The editor's lines without a copy: line i is its content, followed by CR LF except the last.
class EditorLines : public NumberingLineSource {
 public:
  explicit EditorLines(std::string_view bytes) : m_bytes(bytes), m_spans(linemodel::SplitLines(bytes)) {}
  std::size_t LineCount() const override { return m_spans.size(); }
  std::string_view LineContent(std::size_t i) const override {
    return m_bytes.substr(m_spans[i].begin, m_spans[i].length);
  }

 private:
  std::string_view m_bytes;
  std::vector<linemodel::LineSpan> m_spans;
};

}  // namespace

void CGlyndoraView::OnToolsNumberBrushes() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const char* text) {
    if (frame) frame->SetMessageText(text);
  };
  // 1. The line count, once.
  const long lineCount = static_cast<long>(edit.SendMessage(EM_GETLINECOUNT));
  // 2, 3.
  BeginWaitCursor();
  status("Numbering brushes...");
  // 4. Every line, with its progress text, into the new text.
  EditorLines lines(edit.GetBufferView());
  std::string newText = NumberBrushes(lines, [&](std::size_t index, std::size_t) {
    char text[96];
    std::snprintf(text, sizeof text, "Numbering brushes... %d/%ld lines", static_cast<int>(index), lineCount);
    status(text);
  });
  // 5. The text replaced in one piece.
  edit.ReplaceAllText(newText);
  // 6, 7.
  status("Brush numbering completed");
  EndWaitCursor();
}
