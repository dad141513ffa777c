#include "doc/MapFileNames.h"

std::string RepairChosenPath(const std::string& path) {
  // "C:\\name" comes back from a choice of several files in a drive's root.
  if (path.find(":\\\\") == 1 && path.size() > 4) return path.substr(0, 3) + path.substr(4);
  return path;
}

std::string ProposedSaveName(const std::string& title, const std::string& filterExt) {
  std::string name = title.substr(0, title.find_first_of(" #%;/\\"));
  name += filterExt;
  return name;
}
