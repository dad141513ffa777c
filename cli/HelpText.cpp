/*
 * Builds the version text from the version record: a first line with the program's name and dotted
 * file version, then a "name: value" line for each string that isn't empty.
 */
#include "cli/HelpText.h"

#include "cli/Messages.h"
#include "res/Resources.h"

namespace cli {

std::string VersionText() {
  const VersionInfo& record = GetGlyndoraVersion();
  std::string text(kProgram);
  for (std::size_t i = 0; i < record.fileVersion.size(); ++i)
    text.append(i ? "." : " ").append(std::to_string(record.fileVersion[i]));
  text.push_back('\n');
  for (const VersionString& s : record.strings)
    if (*s.value) text.append(s.name).append(": ").append(s.value).push_back('\n');
  return text;
}

}  // namespace cli
