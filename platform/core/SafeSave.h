// Writing a whole file so that it is replaced only once every byte is on disk.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FileStamp.h"

// Writes a file in pieces; the target changes only on Commit, exactly as SafeSaveFile.
// A symbolic link is followed and stays a link; the target keeps its owner, group,
// mode bits (setuid, setgid and sticky too) and every hard link. A target that is
// not a regular file, or whose owner may not write it (also when the user is the
// administrator), is refused. On failure the file is exactly as it was (absent if it
// was absent), nothing of the attempt remains, and *errorMessage (when given) names
// the file and the reason. The file is opened once, without following a link at its final
// name, and checked to be the file looked at; it is written only through that descriptor,
// and only while its name still names it.
class SafeSaveStream {
 public:
  explicit SafeSaveStream(std::string path);
  ~SafeSaveStream();  // cancels when not committed
  SafeSaveStream(const SafeSaveStream&) = delete;
  SafeSaveStream& operator=(const SafeSaveStream&) = delete;

  // The save goes ahead only while the file is still the one seen (the same device, inode,
  // size and modification time): when it is opened, and again just before it is replaced or
  // written over. Otherwise the save fails and the file is kept as it is. Set before Open.
  void RequireUnchanged(const FileStamp& seen) { m_seen = seen; }

  bool Open(std::string* errorMessage);  // checks the target, prepares
  bool Write(std::string_view bytes, std::string* errorMessage);
  bool Commit(std::string* errorMessage);  // false: target exactly as it was
  void Cancel();

 private:
  struct State;
  std::string m_path;
  FileStamp m_seen;
  std::unique_ptr<State> m_state;
};

// Writes bytes to path in one SafeSaveStream.
bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage);
