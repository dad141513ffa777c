// The recent-file list: most recent first, kept in the profile.
#pragma once

#include <string>
#include <vector>

class ProfileStore;

class CRecentFileList {
 public:
  CRecentFileList(const char* lpszSection, const char* lpszEntryFormat, int nSize);

  int GetSize() const { return static_cast<int>(m_files.size()); }
  const std::string& operator[](int nIndex) const { return m_files[static_cast<std::size_t>(nIndex)]; }
  // Puts the path at the head of the list (moving it when it is already there).
  void Add(const std::string& path);
  void Remove(int nIndex);
  // The menu text of entry nIndex: "&1 path".
  std::string GetDisplayName(int nIndex) const;

  void ReadList(const ProfileStore& store);
  void WriteList(ProfileStore& store) const;

 private:
  std::string m_strSection;
  std::string m_strEntryFormat;
  int m_nSize;
  std::vector<std::string> m_files;
};
