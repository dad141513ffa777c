/*
 * Starts a whole application object inside a test and shuts it down again. The constructor runs
 * both Init calls and hooks the status bar, the accessors then reach views, documents and commands
 * through the main frame, and Exit or the destructor ends the run. Without a main frame the
 * accessors that go through it return null, FALSE or an empty text.
 */
#include "AppFixture.h"

#include <QApplication>
#include <QWidget>

#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "frame/GlyndoraView.h"
#include "frame/MainFrm.h"
#include "platform/app/ProfileStore.h"
#include "platform/docview/CDocTemplate.h"

namespace testing_support {

AppFixture::AppFixture(std::unique_ptr<ProfileStore> store) : m_texts(std::make_shared<std::vector<std::string>>()) {
  m_app = std::make_unique<CGlyndoraApp>();
  // The store must be in place before the Init calls, so that startup already runs with it.
  m_app->SetProfileStore(store ? std::move(store) : MakeMemoryProfileStore());
  // As the entry point starts the program.
  m_started = m_app->InitApplication() != FALSE && m_app->InitInstance() != FALSE;
  if (CMainFrame* f = Frame()) {
    // The observer holds its own share of the vector, so a status text that arrives late still has
    // somewhere to go.
    auto texts = m_texts;
    f->m_wndStatusBar.SetTextObserver([texts](const std::string& t) { texts->push_back(t); });
  }
  QApplication::processEvents();
}

AppFixture::~AppFixture() {
  if (m_started && !m_exited) Exit();
  m_app.reset();
  QApplication::processEvents();
}

int AppFixture::Exit() {
  // Set before anything else, so the destructor does not run the exit a second time after a test
  // has called this itself.
  m_exited = true;
  if (!m_started) return 0;
  // Discard unsaved changes, then close as the main window's close does.
  if (CMultiDocTemplate* t = m_app->GetMapTemplate()) {
    POSITION pos = t->GetFirstDocPosition();
    while (pos) t->GetNextDoc(pos)->SetModifiedFlag(FALSE);
  }
  m_app->CloseAllDocuments(FALSE);
  if (QWidget* w = MainWidget()) w->hide();
  return m_app->ExitInstance();
}

CMainFrame* AppFixture::Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }

QWidget* AppFixture::MainWidget() const { return Frame() ? Frame()->GetWidget() : nullptr; }

BOOL AppFixture::Send(UINT nID) const { return Frame() ? Frame()->SendCommand(nID) : FALSE; }

BOOL AppFixture::IsEnabled(UINT nID) const { return Frame() ? Frame()->IsCommandEnabled(nID) : FALSE; }

CGlyndoraView* AppFixture::ActiveView() const {
  return Frame() ? dynamic_cast<CGlyndoraView*>(Frame()->GetActiveView()) : nullptr;
}

CGlyndoraDoc* AppFixture::ActiveDoc() const {
  return Frame() ? dynamic_cast<CGlyndoraDoc*>(Frame()->GetActiveDocument()) : nullptr;
}

int AppFixture::OpenDocumentCount() const { return testing_support::OpenDocumentCount(*m_app); }

int OpenDocumentCount(const CGlyndoraApp& app) {
  int n = 0;
  if (CMultiDocTemplate* t = app.GetMapTemplate()) {
    POSITION pos = t->GetFirstDocPosition();
    // GetNextDoc moves pos on and sets it to null after the last document, which ends the count.
    for (; pos != nullptr; ++n) t->GetNextDoc(pos);
  }
  return n;
}

std::string AppFixture::StatusText() const { return Frame() ? Frame()->m_wndStatusBar.GetPaneText(0) : std::string(); }

std::vector<std::string> AppFixture::TakeStatusTexts() {
  std::vector<std::string> out;
  // Swapping empties the very vector the observer appends to; replacing the pointer instead would
  // cut the two apart.
  out.swap(*m_texts);
  return out;
}

}  // namespace testing_support
