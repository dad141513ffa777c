/*
 * Keeps the log edit and the message list in step: a change of the edit runs Relocate, which reads
 * the text back, has m_map find the places and refills the list. A row's index doubles as the
 * index into m_messages, so the rows must keep the order they were added in. OnOK and OnCancel
 * leave the chosen row in m_nMessage for the caller, while F4 moves the row and calls m_show with
 * the dialog still open.
 */
#include "tools/CompilerMessagesDlg.h"

#include "platform/app/CWinApp.h"
#include "platform/core/InputFile.h"
#include "platform/dialogs/CFileDialog.h"
#include "platform/dialogs/CListBox.h"
#include "platform/resources/ResourceRecords.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CCompilerMessagesDlg, CDialog)
  ON_EN_CHANGE(IDC_LOG, CCompilerMessagesDlg::OnChangeLog)
  ON_BN_CLICKED(IDC_OPENLOG, CCompilerMessagesDlg::OnOpenLog)
  ON_LBN_DBLCLK(IDC_MESSAGES, CCompilerMessagesDlg::OnDblClkMessages)
END_MESSAGE_MAP()

CCompilerMessagesDlg::CCompilerMessagesDlg(const CompilerMessages& map, CWnd* pParent)
    : CDialog(IDD_COMPILERMESSAGES, pParent), m_map(map) {}

CListBox* CCompilerMessagesDlg::Messages() const { return dynamic_cast<CListBox*>(GetDlgItem(IDC_MESSAGES)); }

BOOL CCompilerMessagesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The log of the last time, with its list and the message gone to last.
  const int last = m_nMessage;
  if (CWnd* log = GetDlgItem(IDC_LOG)) log->SetWindowText(m_strLog.c_str());
  Relocate();
  // Relocate has reset m_nMessage to -1 and chosen row 0, so the copy in last brings the old row
  // back. With 3 rows, a last of 3 fails the test and row 0 stays.
  if (CListBox* list = Messages(); list && last >= 0 && last < list->GetCount()) list->SetCurSel(last);
  return TRUE;
}

void CCompilerMessagesDlg::Relocate() {
  if (CWnd* log = GetDlgItem(IDC_LOG)) log->GetWindowText(m_strLog);
  m_messages = m_map.Locate(m_strLog);
  m_nMessage = -1;
  CListBox* list = Messages();
  if (list == nullptr) return;
  list->ResetContent();
  for (const CompilerMessage& message : m_messages) list->AddString(CompilerMessageLabel(message));
  if (!m_messages.empty()) list->SetCurSel(0);
}

void CCompilerMessagesDlg::OnChangeLog() { Relocate(); }

void CCompilerMessagesDlg::OnOpenLog() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "Log Files (*.log;*.txt)|*.log;*.txt|All Files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return;
  const std::string path = dlg.GetPathName();
  InputFile file;
  std::string reason;
  if (!file.OpenToRead(path, &reason) || !file.ReadAll(&reason)) {
    AfxMessageBox(("Cannot read " + path + ": " + reason + ".").c_str(), MB_ICONEXCLAMATION);
    return;
  }
  // The text set fills the list through its change.
  if (CWnd* log = GetDlgItem(IDC_LOG)) log->SetWindowText(std::string(file.Bytes()).c_str());
}

void CCompilerMessagesDlg::OnOK() {
  CListBox* list = Messages();
  const int chosen = list ? list->GetCurSel() : -1;
  // Nothing to go to: the dialog stays.
  if (chosen < 0) return;
  // Set before the dialog ends, since the caller reads it after DoModal.
  m_nMessage = chosen;
  EndDialog(IDOK);
}

void CCompilerMessagesDlg::OnCancel() {
  // The list is kept for F4 even when nothing is gone to.
  if (CListBox* list = Messages()) m_nMessage = list->GetCurSel();
  EndDialog(IDCANCEL);
}

void CCompilerMessagesDlg::OnDblClkMessages() { OnOK(); }

BOOL CCompilerMessagesDlg::OnFunctionKey(UINT nVirtKey, BYTE fVirt) {
  const bool shift = (fVirt & FSHIFT) != 0;
  // F4 with Ctrl or Alt is not taken here; FALSE reports it as unhandled.
  if (nVirtKey != VK_F4 || (fVirt & (FCONTROL | FALT)) != 0) return FALSE;
  CListBox* list = Messages();
  const int count = list ? list->GetCount() : 0;
  // With an empty list the key still counts as handled.
  if (count == 0) return TRUE;
  // Past either end the list starts again at the other.
  const int current = list->GetCurSel();
  // With 3 rows, forward from row 2 gives 3, which wraps to 0. With no row chosen (-1), forward
  // gives 0 and back takes the last row.
  int next = shift ? current - 1 : current + 1;
  if (current < 0 && shift) next = count - 1;
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  list->SetCurSel(next);
  m_nMessage = next;
  if (m_show) m_show(next);
  return TRUE;
}
