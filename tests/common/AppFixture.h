// A started program on the offscreen platform, with a fresh profile, for tests that go
// through the real command route.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/ProfileStore.h"
#include "platform/base/AfxTypes.h"

class CGlyndoraApp;
class CMainFrame;
class CGlyndoraView;
class CGlyndoraDoc;
class QWidget;

namespace testing_support {

class AppFixture {
 public:
  // Starts the program with the given profile store (a fresh in-memory one by default).
  explicit AppFixture(std::unique_ptr<ProfileStore> store = nullptr);
  ~AppFixture();

  CGlyndoraApp& App() const { return *m_app; }
  CMainFrame* Frame() const;
  QWidget* MainWidget() const;
  bool Started() const { return m_started; }

  // Sends a command along the route if it is enabled (as a menu item or key would).
  BOOL Send(UINT nID) const;
  BOOL IsEnabled(UINT nID) const;
  CGlyndoraView* ActiveView() const;
  CGlyndoraDoc* ActiveDoc() const;
  int OpenDocumentCount() const;
  std::string StatusText() const;
  // Every text given to the status bar's message pane since the last call.
  std::vector<std::string> TakeStatusTexts();
  // Ends the run as a normal exit does (asking nothing: modified maps are discarded).
  int Exit();

 private:
  std::unique_ptr<CGlyndoraApp> m_app;
  bool m_started = false;
  bool m_exited = false;
  std::shared_ptr<std::vector<std::string>> m_texts;
};

// The maps open in app: the documents of its map template.
int OpenDocumentCount(const CGlyndoraApp& app);

}  // namespace testing_support
