// A started program, a fresh folder of map files that is also the default map directory,
// and ways to reach the open maps.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FileIoSupport.h"
#include "app/GlyndoraApp.h"
#include "doc/GlyndoraDoc.h"
#include "platform/app/RecentFileList.h"
#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/docview/CRichEditView.h"
#include "platform/editor/CRichEditCtrl.h"

class MapFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(fx.Started());
    fx.App().GetSettings()->SetDefMapDir(Dir().c_str());
  }

  // In the program's form of a path: on Windows UTF-8 with backslashes.
  std::string Dir() const {
#ifdef _WIN32
    return QDir::toNativeSeparators(m_dir.path()).toUtf8().toStdString();
#else
    return m_dir.path().toLocal8Bit().toStdString();
#endif
  }
  std::string Path(const std::string& name) const {
#ifdef _WIN32
    return Dir() + "\\" + name;
#else
    return Dir() + "/" + name;
#endif
  }

  // The open maps, in the order they were made.
  std::vector<CGlyndoraDoc*> Docs() const {
    std::vector<CGlyndoraDoc*> out;
    CDocTemplate* t = fx.App().GetMapTemplate();
    POSITION pos = t->GetFirstDocPosition();
    while (pos) out.push_back(dynamic_cast<CGlyndoraDoc*>(t->GetNextDoc(pos)));
    return out;
  }
  std::vector<std::string> DocPaths() const {
    std::vector<std::string> out;
    for (CGlyndoraDoc* d : Docs()) out.push_back(d->GetPathName());
    return out;
  }
  static CRichEditCtrl& Ctrl(CGlyndoraDoc* doc) { return doc->GetView()->GetRichEditCtrl(); }

  // A new map with some typed text, so it counts as modified.
  CGlyndoraDoc* NewModifiedMap(const std::string& text = "{\r\n\"classname\" \"worldspawn\"\r\n}\r\n") {
    fx.Send(ID_FILE_NEW);
    CGlyndoraDoc* doc = fx.ActiveDoc();
    if (doc != nullptr) Ctrl(doc).ReplaceSel(text);
    return doc;
  }
  // Opens a map through the application, as File > Open does for each chosen file.
  CGlyndoraDoc* Open(const std::string& path) {
    return dynamic_cast<CGlyndoraDoc*>(fx.App().OpenDocumentFile(path.c_str()));
  }
  std::string RecentHead() const {
    CRecentFileList* list = fx.App().GetRecentFileList();
    return list != nullptr && list->GetSize() > 0 ? (*list)[0] : std::string();
  }

  testing_support::AppFixture fx;

 private:
  QTemporaryDir m_dir;
};
