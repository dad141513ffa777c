// Icons and type names for the file dialogs' lists, told from the name and the kind of
// each entry alone. Qt's own provider asks the MIME database, which opens and reads the
// files of the folder shown: slow in a folder of large maps, and an open of a named pipe
// waits until something writes into it.
#pragma once

#include <QFileIconProvider>

class FileIconsByName final : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};
