/*
 * Finds the documents folder, testing that it exists because Qt may name one that was not created,
 * and tells whether the build is for Windows.
 */
#include "platform/app/DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/qt/QtText.h"

std::string AfxGetDocumentsFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty() && QFileInfo(docs).isDir()) return ToPath(QDir::toNativeSeparators(docs));
  return ToPath(QDir::toNativeSeparators(QDir::homePath()));
}

bool AfxIsWindows() {
#if defined(Q_OS_WIN)
  return true;
#else
  return false;
#endif
}
