// Qt's file dialog reads its history, last folder and layout from the user's QtProject.conf
// when it is made and writes them there when it is destroyed. The program keeps nothing
// outside its profile and no dialog remembers an earlier one, so for the dialog's life that
// file is looked for in a fresh folder of the temporary folder, removed afterwards. Only the
// format Qt uses for it is redirected; the program's profile has a format of its own.
#pragma once

#include <memory>

class DialogSettingsAside {
 public:
  DialogSettingsAside();
  ~DialogSettingsAside();
  DialogSettingsAside(const DialogSettingsAside&) = delete;
  DialogSettingsAside& operator=(const DialogSettingsAside&) = delete;

 private:
  struct Folder;
  std::unique_ptr<Folder> m_folder;
};

// Removes the folders of dialogs of this program whose process was killed while they were
// open ("<application>-dialog-<pid>-<random>" in the temporary folder): those whose process
// is gone and on which no process holds a lock.
void RemoveDialogFoldersLeftBehind();
