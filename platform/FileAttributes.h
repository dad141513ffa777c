// The attribute bits of a file, as the program tests them before saving in place.
#pragma once

#include "platform/AfxTypes.h"

// INVALID_FILE_ATTRIBUTES (all bits set) for an empty, missing or unreachable path.
// Otherwise FILE_ATTRIBUTE_DIRECTORY for a folder, and FILE_ATTRIBUTE_READONLY for a
// file the user cannot write, or cannot replace because its folder is not writable
// (a save writes a new file beside it and renames it over the old one);
// FILE_ATTRIBUTE_NORMAL when no other bit is set. A symbolic link is followed.
DWORD AfxGetFileAttributes(const char* path);
