// Tools > Compiler Messages on the active map, and F4 / Shift+F4 through its list.
// Members of CGlyndoraView (frame/GlyndoraView.h lists where the others live).
#include <string>

#include "doc/GlyndoraDoc.h"
#include "frame/GlyndoraView.h"
#include "platform/app/CWinApp.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/frames/CFrameWnd.h"
#include "tools/CompilerMessages.h"
#include "tools/CompilerMessagesDlg.h"

void CGlyndoraView::OnToolsCompilerMessages() {
  CRichEditCtrl& edit = GetRichEditCtrl();
  BeginWaitCursor();
  const CompilerMessages map(edit.GetBufferView(), GetDocument()->GetPathName());
  // The places of the log kept from the last time are found before the dialog shows them.
  map.Locate(m_compileLog);
  EndWaitCursor();
  CCompilerMessagesDlg dlg(map);
  dlg.m_strLog = m_compileLog;
  dlg.m_nMessage = m_nMessage;
  dlg.m_show = [this, &dlg](int nMessage) { ShowMessage(dlg.m_messages, nMessage); };
  const INT_PTR result = dlg.DoModal();
  // The log and its list stay for the next time and for F4.
  m_compileLog = dlg.m_strLog;
  m_messages = std::move(dlg.m_messages);
  m_nMessage = dlg.m_nMessage;
  if (result == IDOK) GoToMessage(m_nMessage);
}

void CGlyndoraView::OnToolsNextMessage() { GoToMessage(m_nMessage + 1); }

void CGlyndoraView::OnToolsPrevMessage() { GoToMessage(m_nMessage < 0 ? -1 : m_nMessage - 1); }

void CGlyndoraView::GoToMessage(int nMessage) {
  const int count = static_cast<int>(m_messages.size());
  if (count == 0) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) frame->SetMessageText("No compiler messages");
    return;
  }
  // Past either end the list starts again at the other.
  if (nMessage < 0) nMessage = count - 1;
  if (nMessage >= count) nMessage = 0;
  m_nMessage = nMessage;
  ShowMessage(m_messages, nMessage);
}

void CGlyndoraView::ShowMessage(const std::vector<CompilerMessage>& messages, int nMessage) {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  auto status = [frame](const std::string& text) {
    if (frame) frame->SetMessageText(text.c_str());
  };
  const CompilerMessage& message = messages[static_cast<std::size_t>(nMessage)];
  // The block's opening line, without its line end, in view.
  CRichEditCtrl& edit = GetRichEditCtrl();
  const long start = edit.LineIndex(static_cast<int>(message.line));
  if (start < 0) {
    status("Line " + std::to_string(message.line + 1) + " is no longer in the map");
    return;
  }
  const std::string_view text = edit.GetBufferView();
  std::size_t end = text.find_first_of("\r\n", static_cast<std::size_t>(start));
  if (end == std::string_view::npos) end = text.size();
  edit.SetSel(start, static_cast<long>(end));
  edit.ShowRange(start, static_cast<long>(end));
  status("Message " + std::to_string(nMessage + 1) + " of " + std::to_string(messages.size()) + ": " + message.place);
}
