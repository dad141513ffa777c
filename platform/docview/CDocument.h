// Documents: a file's content tied to its views, with path, title and modified state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CCmdTarget.h"
#include "platform/base/CRuntimeClass.h"

class CView;
class CDocTemplate;
class CFrameWnd;

// The bytes of a document on their way to or from a file.
class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(Mode mode, std::string bytes = {}) : m_mode(mode), m_bytes(std::move(bytes)) {}
  BOOL IsStoring() const { return m_mode == store; }
  std::string& Bytes() { return m_bytes; }
  // A store may lend the bytes instead of copying them (a 256 MB map need not be held twice
  // while it is saved); they must stay valid until the archive is written out.
  void LendBytes(std::string_view bytes) {
    m_lent = bytes;
    m_bLent = true;
  }
  std::string_view StoredBytes() const { return m_bLent ? m_lent : std::string_view(m_bytes); }

 private:
  Mode m_mode;
  std::string m_bytes;
  std::string_view m_lent;
  bool m_bLent = false;
};

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const std::string& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  virtual void Serialize(CArchive& ar);
  // Asks before a modified document is closed; FALSE to keep it open.
  virtual BOOL SaveModified();
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  // Whether closing pFrame would close the document (it is its last frame).
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;

  // Message-table handlers.
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  std::string m_strTitle;
  std::string m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bModified = FALSE;
  BOOL m_bAutoDelete = TRUE;

 protected:
  std::vector<CView*> m_views;

  DECLARE_MESSAGE_MAP()
};
