// The Qt widgets behind frame windows; they forward events to their library objects.
#pragma once

#include <QCloseEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QStatusTipEvent>

#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIChildWnd.h"

// The icon of resource nID in all its sizes (empty when there is none).
QIcon AfxLoadIcon(UINT nID);

class MainFrameWidget : public QMainWindow {
 public:
  explicit MainFrameWidget(CFrameWnd* owner) : m_owner(owner) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (m_owner != nullptr && !m_owner->OnClose())
      e->ignore();
    else
      e->accept();
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::StatusTip && m_owner != nullptr) {
      auto* tip = static_cast<QStatusTipEvent*>(e);
      std::string text = tip->tip().toUtf8().toStdString();
      m_owner->SetMessageText(text.empty() ? nullptr : text.c_str());
      return true;
    }
    return QMainWindow::event(e);
  }

 public:
  CFrameWnd* m_owner;
};

class ChildFrameWidget : public QMdiSubWindow {
 public:
  explicit ChildFrameWidget(CMDIChildWnd* owner) : m_owner(owner) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (m_owner != nullptr && !m_owner->OnClose()) {
      e->ignore();
      return;
    }
    // OnClose destroyed the window object; the widget goes with it.
    e->accept();
  }

 public:
  CMDIChildWnd* m_owner;
};
