// The application object: start-up and shut-down, the profile, the recent-file list,
// the document templates and the application-level commands.
// Defined in: platform/app/CWinApp.cpp (all but the profile),
// platform/app/CWinAppProfile.cpp (the profile functions).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/ProfileStore.h"
#include "platform/base/CCmdTarget.h"
#include "platform/window/AppWindows.h"

class CWnd;
class CDocument;
class CDocTemplate;
class CRecentFileList;

class CCommandLineInfo {
 public:
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppUnregister,
    FileNothing = -1
  } m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::vector<std::string> m_args;
};

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Before InitInstance: removes what a killed run of the program left in the temporary folder.
  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  // Writes the recent-file list and the profile out; the exit code.
  virtual int ExitInstance();
  // Why the profile could not be written by the last ExitInstance; none when it was.
  const std::optional<ProfileWriteError>& GetProfileWriteError() const { return m_profileWriteError; }
  // Runs the message loop until the main window closes.
  virtual int Run();
  // The main window was destroyed by another program: ends the open dialogs, then closes
  // as the main window's close does (attempt counts the rounds spent closing dialogs).
  void OnMainWindowLost(int attempt);

  // Profile functions, below the registry key named by SetRegistryKey.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  std::string GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // On success *ppData is a new[] block the caller deletes with delete[].
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  // The settings write the map folder straight to the store (a NUL in it would cut this
  // zero-terminated text); tests use it to leave values as an older copy of the program would.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, const BYTE* pData, UINT nBytes);
  // Replaces the store behind the profile functions (tests); otherwise SetRegistryKey makes one.
  void SetProfileStore(std::unique_ptr<ProfileStore> store);
  ProfileStore* GetProfileStore();

  // Recent-file list.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // Document templates, in the order they were added; the list owns them.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  // Standard command handlers.
  void OnFileNew();
  void OnAppExit();
  // Opens entry nID - ID_FILE_MRU_FILE1 of the recent-file list.
  BOOL OnOpenRecentFile(UINT nID);
  // The application name: given to the constructor, else string AFX_IDS_APP_TITLE.
  const std::string& GetAppName();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = 1;  // SW_SHOWNORMAL
  std::string m_strAppName;
  std::string m_strRegistryKey;
  std::vector<std::string> m_arguments;  // the command line, set by the entry point

 protected:
  std::unique_ptr<ProfileStore> m_pProfileStore;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::optional<ProfileWriteError> m_profileWriteError;

  DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// Starts the clipboard and drag-and-drop service; FALSE when it is not available.
BOOL AfxOleInit();
// Test seam: makes AfxOleInit fail.
void AfxSetOleInitFailsForTesting(bool bFails);
