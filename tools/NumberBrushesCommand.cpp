// Tools > Number Brushes on the active map.
#include <cstdio>
#include <cstring>

#include "frame/GlyndoraView.h"
#include "platform/CFrameWnd.h"
#include "platform/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "tools/numbering/NumberBrushes.h"

namespace {

// The editor's lines without a copy and without a table of them: the numbering asks
// for the lines in order, so each is found from the end of the one before.
class EditorLines : public NumberingLineSource {
 public:
  EditorLines(std::string_view bytes, std::size_t count) : m_bytes(bytes), m_count(count) {}
  std::size_t LineCount() const override { return m_count; }
  std::string_view LineContent(std::size_t i) const override {
    if (i != m_index) Seek(i);
    std::size_t end = m_begin;
    while (end < m_bytes.size() && m_bytes[end] != '\r' && m_bytes[end] != '\n') {
      const void* hit = std::memchr(m_bytes.data() + end, '\n', m_bytes.size() - end);
      std::size_t lf = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - m_bytes.data()) : m_bytes.size();
      const void* cr = std::memchr(m_bytes.data() + end, '\r', lf - end);
      end = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - m_bytes.data()) : lf;
    }
    std::string_view content = m_bytes.substr(m_begin, end - m_begin);
    // Step past the line end to the next line.
    std::size_t next = end;
    if (next < m_bytes.size() && m_bytes[next] == '\r') ++next;
    if (next < m_bytes.size() && m_bytes[next] == '\n' && (next == end || m_bytes[next - 1] == '\r')) ++next;
    m_begin = next;
    m_index = i + 1;
    return content;
  }

 private:
  void Seek(std::size_t i) const {
    m_begin = 0;
    m_index = 0;
    while (m_index < i) LineContent(m_index);
  }
  std::string_view m_bytes;
  std::size_t m_count;
  mutable std::size_t m_begin = 0;
  mutable std::size_t m_index = 0;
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
  EditorLines lines(edit.GetBufferView(), static_cast<std::size_t>(lineCount));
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
