// A save that wrote a map over in place and did not finish (its process was killed, the
// machine stopped): the map may hold part of the new text and part of the old, and a
// complete copy of its text from before that save is left beside it, or in the temporary
// folder when the map's folder takes no new file. The next open of the map finds the copy
// and puts it back.
#pragma once

#include <cstdint>
#include <string>

class InterruptedSave {
 public:
  InterruptedSave() = default;
  ~InterruptedSave();
  InterruptedSave(const InterruptedSave&) = delete;
  InterruptedSave& operator=(const InterruptedSave&) = delete;

  // Looks for such a copy of the file that path names (links followed); false when there is
  // none. A copy of a save under way in another process is none; a copy that holds the
  // file's bytes as they are (the save was killed before it wrote any) is removed here.
  // The copy found stays locked while this object lives: no other process puts it back too.
  bool Find(const std::string& path);

  // The copy found (also once it was put back and removed).
  const std::string& CopyPath() const { return m_copy; }

  // Writes the copy's text over the file in place, with the time the file had before that
  // save, through one descriptor checked to be the file the copy was made of; then removes
  // the copy. False with *errorMessage set (naming the file and the reason), the copy kept.
  bool Restore(std::string* errorMessage);

 private:
  void Release();

  std::string m_path;    // as given
  std::string m_target;  // the file, links followed
  std::string m_copy;
  int m_copyFd = -1;
  std::uint64_t m_device = 0;
  std::uint64_t m_inode = 0;
};
