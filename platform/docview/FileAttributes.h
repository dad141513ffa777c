// The attribute bits of a file, as the program tests them before saving in place, and
// what tells that a file was changed by another program.
#pragma once

#include <cstdint>

#include "platform/core/FileStamp.h"

#include "platform/base/AfxTypes.h"

// INVALID_FILE_ATTRIBUTES (all bits set) for an empty, missing or unreachable path.
// Otherwise FILE_ATTRIBUTE_DIRECTORY for a folder, and FILE_ATTRIBUTE_READONLY for a
// file whose owner's write bit is clear (for every user, the administrator too) or that
// the user may not write; FILE_ATTRIBUTE_NORMAL when no other bit is set. A symbolic
// link is followed. A writable file in a folder that takes no new file is not read-only:
// it is saved in place.
DWORD AfxGetFileAttributes(const char* path);

// The size, modification time and identity of a file, links followed; known is false
// when the file cannot be reached.
using AfxFileStamp = FileStamp;
AfxFileStamp AfxGetFileStamp(const char* path);
