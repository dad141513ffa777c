// Qt's file dialog reads its history, last folder and layout from Qt's own settings of the
// user (QtProject.conf; on Windows the registry key Software\QtProject) while it is made,
// and writes them there when it is destroyed. The program keeps nothing outside its profile
// and no dialog remembers an earlier one, so while a dialog is made and destroyed (a Use),
// Qt looks for them in a fresh empty place: a folder of the temporary folder, kept for the
// dialog's life and removed afterwards; on Windows an empty volatile registry key standing
// in for the user's key. Only the format Qt uses for them is redirected; the program's
// profile has a format of its own.
#pragma once

#include <memory>

class DialogSettingsAside {
 public:
  DialogSettingsAside();
  ~DialogSettingsAside();
  DialogSettingsAside(const DialogSettingsAside&) = delete;
  DialogSettingsAside& operator=(const DialogSettingsAside&) = delete;

  // While it lives, Qt's dialog settings are looked for in the fresh place only.
  class Use {
   public:
    explicit Use(DialogSettingsAside& aside) : m_aside(aside) { m_aside.Begin(); }
    ~Use() { m_aside.End(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    DialogSettingsAside& m_aside;
  };

 private:
  void Begin();
  void End();
  struct Place;
  std::unique_ptr<Place> m_place;
};

// Removes the folders of dialogs of this program whose process was killed while they were
// open ("<application>-dialog-<pid>-<random>" in the temporary folder): those whose process
// is gone and on which no process holds a lock.
void RemoveDialogFoldersLeftBehind();
