/*
 * Turns menu records into QMenus and keeps them up to date. Show puts a resource's menus on the
 * bar, taking them from Menus, which builds them once with BuildPopup and keeps them in m_built.
 * Just before a menu opens, UpdateMenu renews its recent files and window list, then asks the
 * command route for the state of its items. A chosen command goes to m_pFrame, which must outlive
 * the builder. Properties on each action tell commands, recent files and window entries apart.
 */
#include "platform/frames/MenuBuilder.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/app/CWinApp.h"
#include "platform/app/RecentFileList.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/StdIds.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/MenuAccessibility.h"
#include "platform/qt/ActionCmdUI.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WidgetProperties.h"
#include "platform/resources/ResourceRecords.h"

namespace {

// The menu that holds this command is the one that gets the window list.
constexpr UINT kWindowMenuFirstCommand = ID_WINDOW_NEW;

}  // namespace

CMenuBuilder::CMenuBuilder(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CMenuBuilder::~CMenuBuilder() {
  // Top-level menus are built without a parent, so the builder must delete them; their submenus go
  // with them. The null entries for separators are harmless to delete.
  for (auto& [id, menus] : m_built)
    for (QMenu* m : menus) delete m;
}

UINT CMenuBuilder::CommandOf(const QAction* action) {
  QVariant v = action->property(kAfxCommandProperty);
  // 0 stands for "no command", as with separators and items that open a submenu.
  return v.isValid() ? v.toUInt() : 0;
}

QMenu* CMenuBuilder::BuildPopup(const MenuItemRecord& item, QWidget* parent) {
  auto* menu = new QMenu(FromUtf8Text(item.text), parent);
  for (const MenuItemRecord& sub : item.popup) {
    if (sub.flags & MF_SEPARATOR) {
      menu->addSeparator();
    } else if (sub.flags & MF_POPUP) {
      menu->addMenu(BuildPopup(sub, menu));
    } else {
      // QMenu shows the text after a tab as the key column; the keys themselves are
      // handled by the accelerator tables.
      QAction* a = menu->addAction(FromUtf8Text(sub.text));
      a->setProperty(kAfxCommandProperty, sub.id);
      // RefreshRecentFiles overwrites this item with a file name, so its own text is kept for when
      // the list is empty again.
      if (sub.id == ID_FILE_MRU_FILE1) a->setProperty(kAfxRecentTextProperty, a->text());
      AfxAnnounceMenuItem(a);
      a->setStatusTip(FromUtf8Text(AfxLoadPrompt(sub.id).status));
      if (sub.flags & MF_GRAYED) a->setEnabled(false);
      UINT id = sub.id;
      QObject::connect(a, &QAction::triggered, a, [this, a, id]() {
        // The command is read from the action at the moment of the click; the id from the record
        // serves only if the property is missing or 0.
        UINT cmd = CommandOf(a);
        m_pFrame->SendCommand(cmd ? cmd : id);
      });
    }
  }
  // States are fetched when the menu opens, so nothing needs to track them while it is closed.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu]() { UpdateMenu(menu); });
  QObject::connect(menu, &QMenu::aboutToHide, menu,
                   [this]() { m_pFrame->SetMessageText(static_cast<LPCTSTR>(nullptr)); });
  return menu;
}

const std::vector<QMenu*>& CMenuBuilder::Menus(UINT nIDMenu) {
  auto it = m_built.find(nIDMenu);
  // An unknown resource is kept as an empty list and is not looked up again here.
  if (it != m_built.end()) return it->second;
  std::vector<QMenu*> menus;
  if (const MenuRecord* rec = AfxFindMenu(nIDMenu)) {
    for (const MenuItemRecord& item : rec->items) {
      if (item.flags & MF_SEPARATOR) {
        menus.push_back(nullptr);  // a top-level separator
      } else {
        menus.push_back(BuildPopup(item, nullptr));
      }
    }
  }
  auto& stored = m_built[nIDMenu] = std::move(menus);
  // Only the direct items of top-level menus are refreshed here; a nested popup catches up in
  // UpdateMenu when it opens.
  for (QMenu* m : stored)
    if (m) RefreshRecentFiles(m);
  return stored;
}

BOOL CMenuBuilder::Show(QMenuBar* bar, UINT nIDMenu) {
  // Tested before the bar is cleared, so an unknown resource leaves the present menus in place.
  if (AfxFindMenu(nIDMenu) == nullptr) return FALSE;
  const std::vector<QMenu*>& menus = Menus(nIDMenu);
  // Takes the menus off the bar without deleting them, so they can be shown again later.
  bar->clear();
  for (QMenu* m : menus) {
    if (m)
      bar->addMenu(m);
    else
      bar->addSeparator();
  }
  return TRUE;
}

void CMenuBuilder::UpdateMenu(QMenu* menu) {
  // Both lists are renewed before the loop, so that newly added recent files also get their state
  // from the command route.
  RefreshRecentFiles(menu);
  RefreshWindowList(menu);
  for (QAction* a : menu->actions()) {
    // A submenu updates its own items when it opens.
    if (a->isSeparator() || a->menu() != nullptr) continue;
    UINT id = CommandOf(a);
    if (id == 0 || a->property(kAfxWindowEntryProperty).isValid()) continue;
    CActionCmdUI ui(id, a);
    ui.DoUpdate(m_pFrame, TRUE);
  }
}

void CMenuBuilder::RebuildRecentFiles() {
  for (auto& [id, menus] : m_built)
    for (QMenu* m : menus)
      if (m) RefreshRecentFiles(m);
}

void CMenuBuilder::RefreshRecentFiles(QMenu* menu) {
  QList<QAction*> actions = menu->actions();
  QAction* placeholder = nullptr;
  for (QAction* a : actions) {
    // The slot from the record carries 0 and stays; the entries added after it carry 1 and up and
    // are removed. With four files, three go here and are made again below.
    if (a->property(kAfxRecentEntryProperty).isValid() && a->property(kAfxRecentEntryProperty).toInt() > 0) {
      menu->removeAction(a);
      delete a;
    } else if (CommandOf(a) == ID_FILE_MRU_FILE1) {
      placeholder = a;
    }
  }
  // A menu without the recent-file slot needs nothing more.
  if (placeholder == nullptr) return;
  placeholder->setProperty(kAfxRecentEntryProperty, 0);
  CWinApp* app = AfxGetApp();
  CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
  int count = list ? list->GetSize() : 0;
  if (count == 0) {
    placeholder->setText(placeholder->property(kAfxRecentTextProperty).toString());
    placeholder->setEnabled(false);
    return;
  }
  QString prompt = FromUtf8Text(AfxLoadPrompt(ID_FILE_MRU_FILE1).status);
  placeholder->setText(FromUtf8Text(list->GetDisplayName(0)));
  placeholder->setStatusTip(prompt);
  placeholder->setEnabled(true);
  QList<QAction*> after = menu->actions();
  int pos = static_cast<int>(after.indexOf(placeholder));
  // Null when the slot is the last item; insertAction then appends. Inserting each file before
  // this same action keeps them in list order.
  QAction* before = pos + 1 < after.size() ? after[pos + 1] : nullptr;
  for (int i = 1; i < count; ++i) {
    auto* a = new QAction(FromUtf8Text(list->GetDisplayName(i)), menu);
    // Commands run on from the first: the third file has i = 2 and the command ID_FILE_MRU_FILE1 +
    // 2.
    UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
    a->setProperty(kAfxCommandProperty, id);
    a->setProperty(kAfxRecentEntryProperty, i);
    AfxAnnounceMenuItem(a);
    a->setStatusTip(prompt);
    QObject::connect(a, &QAction::triggered, a, [this, id]() { m_pFrame->SendCommand(id); });
    menu->insertAction(before, a);
  }
}

void CMenuBuilder::RefreshWindowList(QMenu* menu) {
  bool isWindowMenu = false;
  for (QAction* a : menu->actions())
    if (CommandOf(a) == kWindowMenuFirstCommand) isWindowMenu = true;
  if (!isWindowMenu) return;
  for (QAction* a : menu->actions()) {
    // Any valid value counts, so the separator marked 0 below is removed along with the windows.
    if (a->property(kAfxWindowEntryProperty).isValid()) {
      menu->removeAction(a);
      delete a;
    }
  }
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(m_pFrame);
  // A frame that is no CMDIFrameWnd has no map windows to list.
  if (mdi == nullptr) return;
  std::vector<CMDIChildWnd*> children = mdi->GetChildFrames();
  if (children.empty()) return;
  QAction* sep = menu->addSeparator();
  sep->setProperty(kAfxWindowEntryProperty, 0);
  CMDIChildWnd* active = mdi->MDIGetActive();
  QString prompt = FromUtf8Text(AfxLoadString(AFX_IDS_MDICHILD));
  int n = 1;
  for (CMDIChildWnd* child : children) {
    // A map's name is shown as it is: an "&" in it is no mnemonic.
    QString title = child->GetWidget() ? child->GetWidget()->windowTitle() : QString();
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Only the first nine get a digit as mnemonic: window 3 is "&3 Harbour", window 12 plain "12
    // Harbour".
    QString text = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title) : QStringLiteral("%1 %2").arg(n).arg(title);
    QAction* a = menu->addAction(text);
    a->setProperty(kAfxWindowEntryProperty, n);
    AfxAnnounceMenuItem(a);
    a->setStatusTip(prompt);
    a->setCheckable(true);
    a->setChecked(child == active);
    QObject::connect(a, &QAction::triggered, a, [child]() { child->MDIActivate(); });
    ++n;
  }
}
