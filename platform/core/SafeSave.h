// Writing a whole file so that it is replaced only once every byte is on disk.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to path through a temporary file that replaces the target in one
// step. A symbolic link is followed to its target, the target keeps its
// permissions, and a target that is not a regular file is refused. On failure
// the file is exactly as it was (absent if it was absent), no temporary file
// remains, and *errorMessage (when given) names the file and the reason.
bool SafeSaveFile(const std::string& path, std::string_view bytes, std::string* errorMessage);
