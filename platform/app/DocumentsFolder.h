// The user's documents folder, for programs that start their file dialogs there.
#pragma once

#include <string>

// The documents folder as the desktop names it, or the home folder when the desktop names
// none or the named folder does not exist. A path in the system's encoding.
std::string AfxGetDocumentsFolder();

// True in a build for Windows.
bool AfxIsWindows();
