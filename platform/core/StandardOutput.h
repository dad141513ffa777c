// Writing bytes to standard output unchanged (binary mode where the system
// would otherwise translate line ends).
#pragma once

#include <string_view>

// Writes every byte to standard output; false if that failed.
bool WriteStandardOutput(std::string_view bytes);

// Flushes standard output; false if that failed.
bool FlushStandardOutput();
