// Documents: a file's content tied to its views, with path, title and modified state.
#pragma once

#include <functional>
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
  // while it is saved), and so may a load (a mapped file); they must stay valid until the
  // archive is written out or read.
  void LendBytes(std::string_view bytes) {
    m_lent = bytes;
    m_bLent = true;
  }
  std::string_view StoredBytes() const { return m_bLent ? m_lent : std::string_view(m_bytes); }
  std::string_view LoadedBytes() const { return StoredBytes(); }
  // A load may instead hand its bytes over in pieces (about size of them), read straight
  // to where they are kept, so that the file is not held a second time meanwhile.
  using PieceReader = std::function<void(const std::function<void(std::string_view)>& put)>;
  void LendPieces(std::size_t size, PieceReader read) {
    m_read = std::move(read);
    m_pieceBytes = size;
  }
  const PieceReader* LoadedPieces() const { return m_read ? &m_read : nullptr; }
  std::size_t LoadedPieceBytes() const { return m_pieceBytes; }

 private:
  Mode m_mode;
  std::string m_bytes;
  std::string_view m_lent;
  bool m_bLent = false;
  PieceReader m_read;
  std::size_t m_pieceBytes = 0;
};

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const std::string& GetPathName() const { return m_strPathName; }
  // Stores the full path and retitles; with bAddToMRU the path goes to the recent-file
  // sink (AfxSetRecentFileSink), which puts it at the head of the application's list.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  virtual BOOL OnNewDocument();
  // Read or write the document's file. FALSE on failure, with the reason in GetFileError():
  // they show nothing themselves.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Why the last open or save failed, in the words the user is shown ("Cannot open ...");
  // empty after a success.
  const std::string& GetFileError() const { return m_strFileError; }
  // Shows GetFileError() in a warning box, for the caller that owns the user's attention.
  void ShowFileError() const;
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
  std::string m_strFileError;

  DECLARE_MESSAGE_MAP()
};

// Where documents send a path that should head the recent-file list. The application sets
// it when it is made and clears it when it ends, so a document needs no way back to the
// application; with none set, nothing is recorded.
void AfxSetRecentFileSink(std::function<void(LPCTSTR)> sink);
