#include "cli/Messages.h"

#include <cstdio>

namespace cli {

namespace {

std::string Subject(std::string_view name) {
  return IsStandardInput(name) ? std::string("standard input") : "\"" + std::string(name) + "\"";
}

}  // namespace

void PrintError(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  std::fflush(stderr);
}

void Complain(std::string_view message) { PrintError(std::string(kProgram) + ": " + std::string(message)); }

void CannotRead(std::string_view name, std::string_view reason) {
  Complain("cannot read " + Subject(name) + ": " + std::string(reason));
}

void CannotSave(std::string_view name, std::string_view message) {
  // The save says 'Cannot save "<name>": <reason>.'; the reason alone is kept.
  const std::string own = "Cannot save \"" + std::string(name) + "\": ";
  std::string_view reason = message;
  if (reason.substr(0, own.size()) == own) {
    reason.remove_prefix(own.size());
    if (!reason.empty() && reason.back() == '.') reason.remove_suffix(1);
  }
  Complain("cannot save " + Subject(name) + ": " + std::string(reason));
}

void CannotWriteOutput() { Complain("cannot write to standard output"); }

}  // namespace cli
