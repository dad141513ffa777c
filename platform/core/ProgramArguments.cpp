/*
 * Copies the arguments into strings the object owns, then builds a null-terminated, argv-style
 * pointer array over them.
 */
#include "platform/core/ProgramArguments.h"

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs windows.h first
#include <shellapi.h>

#include "platform/core/WideText.h"
#endif

ProgramArguments::ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) m_texts.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
  } else {
    m_texts.assign(argv, argv + argc);
  }
#else
  m_texts.assign(argv, argv + argc);
#endif
  // Pointers are taken only once m_texts is complete: growing it could move the strings and leave
  // earlier pointers dangling.
  for (std::string& text : m_texts) m_pointers.push_back(text.data());
  // Count() subtracts this entry, so two arguments make three pointers and a count of 2.
  m_pointers.push_back(nullptr);
}
