// Writing a whole file so that it is replaced only once every byte is on disk.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Writes a file in pieces; the target changes only on Commit, exactly as SafeSaveFile.
// A symbolic link is followed and stays a link; the target keeps its owner, group,
// mode bits (setuid, setgid and sticky too) and every hard link. A target that is
// not a regular file, or whose owner may not write it (also when the user is the
// administrator), is refused. On failure the file is exactly as it was (absent if it
// was absent), nothing of the attempt remains, and *errorMessage (when given) names
// the file and the reason.
class SafeSaveStream {
 public:
  explicit SafeSaveStream(std::string path);
  ~SafeSaveStream();  // cancels when not committed
  SafeSaveStream(const SafeSaveStream&) = delete;
  SafeSaveStream& operator=(const SafeSaveStream&) = delete;

  bool Open(std::string* errorMessage);  // checks the target, prepares
  bool Write(std::string_view bytes, std::string* errorMessage);
  bool Commit(std::string* errorMessage);  // false: target exactly as it was
  void Cancel();

 private:
  struct State;
  std::string m_path;
  std::unique_ptr<State> m_state;
};

// Writes bytes to path in one SafeSaveStream.
bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage);
