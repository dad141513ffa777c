// A home folder of the test's own, with the documents folder the desktop names in it.
#pragma once

#include <memory>
#include <string>

namespace testing_support {

// While it lives, HOME is a fresh empty folder and the desktop's folder list
// (user-dirs.dirs in the configuration folder) is as given; both are put back afterwards.
class UserFolders {
 public:
  UserFolders();
  ~UserFolders();
  UserFolders(const UserFolders&) = delete;
  UserFolders& operator=(const UserFolders&) = delete;

  const std::string& Home() const { return m_home; }
  // Makes the folder <home>/<relative> (and its parents); returns its path.
  std::string MakeFolder(const std::string& relative) const;
  // Names <home>/<relative> as the documents folder in the desktop's folder list.
  void NameDocuments(const std::string& relative) const;

 private:
  struct Saved;
  std::unique_ptr<Saved> m_saved;
  std::string m_home;
};

}  // namespace testing_support
