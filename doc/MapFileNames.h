// Names on the way to and from the map file dialogs, as plain functions.
#pragma once

#include <string>

// A chosen path that came back as a drive letter, a colon and two backslashes before
// the name loses the second backslash; every other path is returned unchanged.
std::string RepairChosenPath(const std::string& path);

// The name proposed for a map that was never saved: its title cut before the first
// space, '#', '%', ';', '/' or backslash, then the filter extension (".map").
// The result is never shortened, however long the title.
std::string ProposedSaveName(const std::string& title, const std::string& filterExt);
