// The program's command-line arguments as the rest of the program reads texts: on
// Windows UTF-8 from the system's UTF-16 command line (argv there is in the ANSI code
// page, which cannot name every file), elsewhere the bytes given.
#pragma once

#include <string>
#include <vector>

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  int Count() const { return int(m_pointers.size()) - 1; }
  char** Values() { return m_pointers.data(); }  // Count() texts and a null pointer

 private:
  std::vector<std::string> m_texts;
  std::vector<char*> m_pointers;
};
