// The Compiler Messages dialog: a compile log pasted or opened, and the list
// of its messages that name places in the map.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialogs/CDialog.h"
#include "tools/CompilerMessages.h"

class CListBox;

class CCompilerMessagesDlg : public CDialog {
 public:
  // map indexes the active map; it outlives the dialog.
  explicit CCompilerMessagesDlg(const CompilerMessages& map, CWnd* pParent = nullptr);

  // The log shown when the dialog opens; on the way out the log as it was left.
  std::string m_strLog;
  // The located messages of the log, and the chosen one (-1 for none).
  std::vector<CompilerMessage> m_messages;
  int m_nMessage = -1;
  // Shows a message's place in the map while the dialog stays open (F4, Shift+F4).
  std::function<void(int nMessage)> m_show;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // F4 and Shift+F4 make the next or previous message current and show its place.
  BOOL OnFunctionKey(UINT nVirtKey, BYTE fVirt) override;
  void OnChangeLog();
  void OnOpenLog();
  void OnDblClkMessages();

 private:
  CListBox* Messages() const;
  void Relocate();

  const CompilerMessages& m_map;

  DECLARE_MESSAGE_MAP()
};
