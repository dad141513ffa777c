// A save or a read held at one of its named moments (GLYNDORA_TEST_PAUSE), in this process
// or in a child started while the object lives, so that a test acts on the files at exactly
// that moment: swaps one for a link, changes it, or kills the child.
#pragma once

#include <string>

namespace testing_support {

class PausedMoment {
 public:
  // Sets GLYNDORA_TEST_PAUSE in this process's environment, which children inherit.
  explicit PausedMoment(const std::string& moment);
  ~PausedMoment();  // unsets it
  PausedMoment(const PausedMoment&) = delete;
  PausedMoment& operator=(const PausedMoment&) = delete;

  bool Ready() const { return !m_folder.empty(); }
  // Waits until a process stands at the moment; false when none gets there within a minute
  // (a safety net only: the test fails then, it measures nothing).
  bool WaitUntilReached();
  // Lets the process that stands there go on.
  bool Release();

 private:
  std::string m_folder;
};

}  // namespace testing_support
