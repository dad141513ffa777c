/*
 * Holds the running application together: the constructor makes the object the current one, which
 * AfxGetApp and AfxGetMainWnd then return, and documents are opened, saved and closed through the
 * templates it owns. The recent-file list is read from the profile store by
 * LoadStdProfileSettings, grows through AddToRecentFileList and is written back by ExitInstance,
 * so the store has to be set before the first of these. OnCmdMsg handles the recent-file commands
 * by their number range and leaves the others to the message map. The message boxes take their
 * caption from the application object.
 */
#include "platform/app/CWinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/app/RecentFileList.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/DialogSettingsAside.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/CView.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/MainWindowLoss.h"
#include "platform/qt/QtText.h"
#include "platform/resources/ResourceRecords.h"

namespace {

// Where the recent-file list lives in the profile, as the library has always kept it.
constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntry = "File%d";

CWinApp* g_pCurrentApp = nullptr;
bool g_bOleInitFails = false;
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp* AfxGetApp() { return g_pCurrentApp; }

CWnd* AfxGetMainWnd() { return g_pCurrentApp ? g_pCurrentApp->m_pMainWnd : nullptr; }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName != nullptr) m_strAppName = lpszAppName;
  g_pCurrentApp = this;
  // The lambda holds this, so the sink must be withdrawn before the object is gone; the destructor
  // does that.
  AfxSetRecentFileSink([this](LPCTSTR lpszPathName) { AddToRecentFileList(lpszPathName); });
}

CWinApp::~CWinApp() {
  // The templates go first, while AfxGetApp still returns this object to code that their
  // destruction runs.
  m_templates.clear();
  // If another CWinApp was constructed since, the pointer and the sink belong to that one and must
  // stay.
  if (g_pCurrentApp == this) {
    g_pCurrentApp = nullptr;
    AfxSetRecentFileSink(nullptr);
  }
}

const std::string& CWinApp::GetAppName() {
  // Loaded at first use and kept; while the string comes back empty, each call looks it up again.
  if (m_strAppName.empty()) m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
  return m_strAppName;
}

BOOL CWinApp::InitApplication() {
  RemoveDialogFoldersLeftBehind();
  return TRUE;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() {
  m_profileWriteError.reset();
  if (ProfileStore* store = GetProfileStore()) {
    // The list has to be in the store before Flush, or its latest entries would not be written out
    // with the rest.
    if (m_pRecentFileList) m_pRecentFileList->WriteList(*store);
    m_profileWriteError = store->Flush();
  }
  return 0;
}

int CWinApp::Run() {
  // The watch needs the window's widget, so m_pMainWnd must be set before Run; otherwise the loop
  // runs without it.
  if (m_pMainWnd != nullptr && m_pMainWnd->GetWidget() != nullptr)
    AfxWatchForMainWindowLoss(m_pMainWnd->GetWidget(), [this]() { OnMainWindowLost(0); });
  return QApplication::exec();
}

// Each call ends one modal dialog and queues the next call with a zero timer, because a dialog's
// own loop cannot return while this function is still on the stack. With three nested dialogs that
// close when asked, attempts 0 to 2 end them and attempt 3 goes on to the main window.
void CWinApp::OnMainWindowLost(int attempt) {
  // Every modal dialog ends first; the close waits until their loops have unwound.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    constexpr int kMaxAttempts = 100;
    if (attempt >= kMaxAttempts) return;  // a dialog that will not close keeps the program
    if (auto* dlg = qobject_cast<QDialog*>(modal))
      dlg->reject();
    else
      modal->close();
    QTimer::singleShot(0, [this, attempt]() { OnMainWindowLost(attempt + 1); });
    return;
  }
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  // Without a frame there is no OnClose to ask, so the program ends at once.
  if (frame == nullptr || frame->GetWidget() == nullptr) {
    QApplication::quit();
    return;
  }
  // As the main window's close: the questions about modified maps, then the shut-down.
  if (frame->OnClose()) {
    QApplication::quit();
    return;
  }
  // The user chose to stay: the main window comes back with a native window of its own.
  QWidget* w = frame->GetWidget();
  // Hiding comes first because show() does nothing on a widget Qt still counts as visible; with
  // the old native window destroyed, show() then creates a new one.
  w->hide();
  if (QWindow* native = w->windowHandle()) native->destroy();
  w->show();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_pRecentFileList =
      std::make_unique<CRecentFileList>(kRecentFileSection, kRecentFileEntry, static_cast<int>(nMaxMRU));
  // Without a store the list still exists and takes new paths, but nothing is read into it.
  if (ProfileStore* store = GetProfileStore()) m_pRecentFileList->ReadList(*store);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  if (m_pRecentFileList == nullptr || lpszPathName == nullptr) return;
  m_pRecentFileList->Add(lpszPathName);
  if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) mdi->RebuildRecentFileMenus();
}

// The pointer goes into a unique_ptr, so it must come from new, be added only once and not be
// deleted by the caller.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

POSITION CWinApp::GetFirstDocTemplatePosition() const {
  return m_templates.empty() ? nullptr : AfxPositionFromIndex(0);
}

// pos must not be null on entry. With two templates it goes from index 0 to 1 and then to null,
// which ends the caller's loop.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  std::size_t i = AfxIndexFromPosition(pos);
  CDocTemplate* t = m_templates[i].get();
  pos = i + 1 < m_templates.size() ? AfxPositionFromIndex(i + 1) : nullptr;
  return t;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  if (m_templates.empty() || lpszFileName == nullptr) return nullptr;
  // Every template is asked before anything is opened, so a document held by a later template is
  // not opened a second time by the first.
  for (const auto& t : m_templates) {
    if (CDocument* doc = t->FindOpenDocument(lpszFileName)) {
      // Already open: bring its window forward.
      POSITION pos = doc->GetFirstViewPosition();
      if (pos != nullptr) {
        CView* v = doc->GetNextView(pos);
        if (auto* child = dynamic_cast<CMDIChildWnd*>(v->GetParentFrame())) child->MDIActivate();
      }
      return doc;
    }
  }
  return m_templates.front()->OpenDocumentFile(lpszFileName, TRUE);
}

BOOL CWinApp::SaveAllModified() {
  // Stops at the first refusal; the templates after it are not asked.
  for (const auto& t : m_templates)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (const auto& t : m_templates) t->CloseAllDocuments(bEndSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  rCmdInfo.m_args.clear();
  // Starts at 1, since entry 0 of a command line is the program itself.
  for (std::size_t i = 1; i < m_arguments.size(); ++i) {
    const std::string& a = m_arguments[i];
    rCmdInfo.m_args.push_back(a);
    if (!a.empty() && a[0] != '-' && a[0] != '/' && rCmdInfo.m_strFileName.empty()) {
      rCmdInfo.m_strFileName = a;
      rCmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    }
  }
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnAppExit() {
  // Goes through the widget's close, so the window's close handling can still refuse.
  if (m_pMainWnd != nullptr && m_pMainWnd->GetWidget() != nullptr) m_pMainWnd->GetWidget()->close();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (m_pRecentFileList == nullptr) return FALSE;
  // An nID below the first one wraps around in the unsigned subtraction and becomes negative in
  // the cast, which the range test rejects.
  int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetSize()) return FALSE;
  // A copy, because opening a document may change the list and move its entries.
  std::string path = (*m_pRecentFileList)[index];
  if (OpenDocumentFile(path.c_str()) == nullptr) {
    // A recent file that can no longer be opened leaves the list.
    m_pRecentFileList->Remove(index);
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) mdi->RebuildRecentFileMenus();
  }
  // The command counts as handled even when the file could not be opened.
  return TRUE;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST && m_pRecentFileList != nullptr) {
    int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    // With two entries in the list, the third command has index 2 and is not present: an update
    // request disables it, and the command itself returns FALSE.
    bool present = index < m_pRecentFileList->GetSize();
    // The enabling rule is always here; the command only while its entry exists.
    if (pHandlerInfo != nullptr && (nCode == CN_UPDATE_COMMAND_UI || present)) {
      // With pHandlerInfo the caller only asks who would handle the command, so the target is
      // filled in and nothing is opened.
      pHandlerInfo->pTarget = this;
      pHandlerInfo->lpszClassName = CWinApp::GetThisMessageMap()->lpszClassName;
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
      static_cast<CCmdUI*>(pExtra)->Enable(present);
      return TRUE;
    }
    if (!present) return FALSE;
    return OnOpenRecentFile(nID);
  }
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  CWinApp* app = AfxGetApp();
  // No owner is given, so the box belongs to the active modal widget or else to the main window.
  QMessageBox box(DialogOwnerWidget(nullptr));
  box.setObjectName(QStringLiteral("AfxMessageBox"));
  AfxSetModalFrame(&box);
  box.setWindowTitle(FromUtf8Text(app ? app->GetAppName() : std::string()));
  box.setText(FromUtf8Text(lpszText ? lpszText : ""));
  // nType packs three choices, and each mask takes out one. MB_YESNO | MB_ICONQUESTION |
  // MB_DEFBUTTON2 gives the question icon here, the Yes and No buttons next, and No as the default
  // further down.
  switch (nType & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (nType & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("&Cancel"));
  // Wide enough for its caption beside the window manager's buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont caption = box.font();
    caption.setBold(true);
    const int width = QFontMetrics(caption).horizontalAdvance(box.windowTitle()) + 160;
    // QMessageBox takes its size from its layout, so a resize would not last; a spacer in an extra
    // row does. A caption 240 pixels wide asks for 400.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  // Has to follow setStandardButtons, as only a button the box already has can become the default.
  // The second button is Cancel beside OK, and No in both sets with Yes.
  if ((nType & 0xF00) == MB_DEFBUTTON2)
    box.setDefaultButton((nType & 0x0F) == MB_OKCANCEL ? QMessageBox::Cancel : QMessageBox::No);
  int r = box.exec();
  switch (r) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // Any other result counts as dismissing the box: OK where that is the only button, otherwise
    // cancel.
    default: return (nType & 0x0F) == MB_OK ? IDOK : IDCANCEL;
  }
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  // The loaded string is a temporary, but it lives until the call returns, after the box has
  // closed.
  return AfxMessageBox(AfxLoadString(nIDPrompt).c_str(), nType, nIDHelp);
}

BOOL AfxOleInit() {
  // On Qt the embedding run time is the clipboard and drag-and-drop service.
  if (g_bOleInitFails) return FALSE;
  return QGuiApplication::clipboard() != nullptr;
}

void AfxSetOleInitFailsForTesting(bool bFails) { g_bOleInitFails = bFails; }
