// Modal dialogs built from dialog template records, with data exchange.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/CWnd.h"

class CDataExchange;
struct DialogTemplateRecord;
struct DlgItemRecord;
class QDialog;
class QWidget;

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Builds the dialog, runs it and returns IDOK, IDCANCEL or the value given to EndDialog.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  // A function key (VK_F1...) with its FSHIFT, FCONTROL and FALT that no control took;
  // TRUE when the dialog used it.
  virtual BOOL OnFunctionKey(UINT nVirtKey, BYTE fVirt);
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  void EndDialog(int nResult);

  CWnd* GetDlgItem(int nID) const override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  // The dialog's Qt widget while it runs (tests find controls through it).
  QDialog* GetDialogWidget() const;
  // Dialog units to pixels with the dialog font's metrics.
  int DluToPixelsX(int dlu) const;
  int DluToPixelsY(int dlu) const;

  // Called by the widget layer.
  void OnControlCommand(int nID);
  void OnEditChange(int nID);
  void OnListDoubleClick(int nID);
  void OnCloseRequest();
  void ApplyCtlColor(CWnd* pCtrl);
  // Moves the focus to the next or previous control that can take it in from's group.
  BOOL MoveFocusInGroup(QWidget* from, bool forward);

 protected:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  int m_nModalResult = -1;
  int m_baseX = 6, m_baseY = 13;
  std::map<int, std::unique_ptr<CWnd>> m_controls;
  std::vector<std::pair<QWidget*, bool>> m_order;  // every control in template order; whether it starts a group

  BOOL CreateFromTemplate(const DialogTemplateRecord& rec);

 private:
  void CreateDialogWidget(const DialogTemplateRecord& rec);
  void MeasureDialogUnits(const DialogTemplateRecord& rec);
  QWidget* CreateControlWidget(const DlgItemRecord& item);
  void PlaceControl(QWidget* w, const DlgItemRecord& item);
  static void SetFocusPolicy(QWidget* w, const DlgItemRecord& item, QWidget*& previousTabStop);
  void AddControl(QWidget* w, const DlgItemRecord& item, int id);

 protected:
  DECLARE_MESSAGE_MAP()
};

class CDataExchange {
 public:
  CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
  // Ends the exchange: the dialog stays open with the focus on the last control.
  [[noreturn]] void Fail();
  CWnd* PrepareCtrl(int nIDC);
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  int m_idLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Parses a whole number as a dialog's integer field reads it: optional spaces, an
// optional sign, decimal digits, optional spaces; nothing else and no overflow.
bool AfxParseDialogInt(const std::string& text, int& value);
