/*
 * Turns names below the GLYNDORA_MAPS_DIR build setting into checked paths, throwing unless a
 * folder, or for MapFile a regular file, is really there.
 */
#include "Fixtures.h"

#include <filesystem>
#include <stdexcept>

namespace testing_support {

std::string MapsDir() {
  const std::string dir = GLYNDORA_MAPS_DIR;
  if (!std::filesystem::is_directory(dir)) throw std::runtime_error("missing fixture folder: " + dir);
  return dir;
}

std::string MapFile(const std::string& relative) {
  const std::string path = std::string(GLYNDORA_MAPS_DIR) + "/" + relative;
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("missing fixture: " + path);
  return path;
}

}  // namespace testing_support
