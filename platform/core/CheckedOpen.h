// Opening a file by its name so that what is read or written is the file that was looked
// at: the symbolic links of the name are followed first, then the final name is opened
// without following a link, and the open file must be the one just looked at.
#pragma once

#ifndef _WIN32

#include <sys/stat.h>

#include <string>

#include "platform/core/FileStamp.h"

// The file that path names once the symbolic links of its last part are followed, one
// after the other (a dangling link gives the name it points to), as an absolute path.
// False with *reason set when the links go round.
bool FollowFinalLinks(const std::string& path, std::string* target, std::string* reason);

struct CheckedOpen {
  int fd = -1;              // open, or -1
  struct stat st {};        // the file looked at (and opened, when fd is)
  int error = 0;            // why it is not open: an errno value; 0 when open or when one of these:
  bool notRegular = false;  // not a regular file (st tells what): not opened at all
  bool replaced = false;    // the name came to name another file between the look and the open
};

// Looks at target without following a link (a link is taken as replaced: its links were
// followed before) and opens it with flags, O_NOFOLLOW and O_NONBLOCK (a named pipe that
// took its place does not block), then compares the open file's type, device and inode
// with what was looked at. What is not a regular file is refused before it is opened.
// pauseAt names the moment between the look and the open where a test may pause it.
CheckedOpen OpenRegularFile(const std::string& target, int flags, const char* pauseAt);

// Whether the name still names the file of st: a regular file of the same device and inode.
bool StillNames(const std::string& target, const struct stat& st);

// The size, modification time and identity in st.
FileStamp StampOf(const struct stat& st);

// Reads fd from its position to its end into *bytes, sized first for sizeHint bytes (a
// file that grew meanwhile is read to its new end). False with *error set on a failure.
bool ReadWhole(int fd, std::size_t sizeHint, std::string* bytes, int* error);

// Why a file of this mode is not read or written, or nullptr for a regular file.
const char* NotRegularReason(mode_t mode);

#endif
