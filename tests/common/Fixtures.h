// The real maps kept in tests/maps, found by their path below that folder.
#pragma once

#include <string>

namespace testing_support {

// The absolute path of tests/maps/<relative>. A missing file throws, so the test fails with
// one line naming it instead of meeting an open error somewhere later.
std::string MapFile(const std::string& relative);

// The folder itself, for tests that walk every map (throws when it is missing).
std::string MapsDir();

}  // namespace testing_support
