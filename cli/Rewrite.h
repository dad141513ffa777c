// Numbering or stripping whole maps: to standard output, or in place.
#pragma once

#include <string>

namespace cli {

enum class Transform { Number, Strip };

enum class Outcome {
  Done,
  Failed,      // told on standard error; the other maps are still done
  OutputLost,  // standard output cannot be written: nothing more can be done
};

// The map's new text on standard output ("-": standard input's).
Outcome RewriteToOutput(const std::string& path, Transform transform);

// The map replaced by its new text; a file whose new text equals its bytes
// is not written, and a read-only file is left alone.
Outcome RewriteInPlace(const std::string& path, Transform transform);

}  // namespace cli
