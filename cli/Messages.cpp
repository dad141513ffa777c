/*
 * Builds the program's error texts and writes them to standard error. The specific messages put
 * their sentence together around Subject, then pass it to Complain, which adds the program name
 * and hands the line to PrintError. The two that report a failed save or restore first cut the
 * reason out of the message they are given.
 */
#include "cli/Messages.h"

#include <cstdio>

namespace cli {

namespace {

std::string Subject(std::string_view name) {
  return IsStandardInput(name) ? std::string("standard input") : "\"" + std::string(name) + "\"";
}

}  // namespace

void PrintError(std::string_view line) {
  // The length goes in as the precision because a view need not end in a NUL.
  std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  std::fflush(stderr);
}

void Complain(std::string_view message) { PrintError(std::string(kProgram) + ": " + std::string(message)); }

void CannotRead(std::string_view name, std::string_view reason) {
  Complain("cannot read " + Subject(name) + ": " + std::string(reason));
}

void ShortenedWhileRead(std::string_view name) { CannotRead(name, "another program shortened it while it was read"); }

namespace {

// A message of the form '<what> "<name>": <reason>.' gives its reason alone.
std::string ReasonIn(std::string_view message, std::string_view what, std::string_view name) {
  // With "Cannot save" and a.map, the message 'Cannot save "a.map": disk full.' gives "disk full".
  // A message that starts otherwise is returned whole, its full stop included.
  const std::string own = std::string(what) + " \"" + std::string(name) + "\": ";
  std::string_view reason = message;
  if (reason.substr(0, own.size()) == own) {
    reason.remove_prefix(own.size());
    if (!reason.empty() && reason.back() == '.') reason.remove_suffix(1);
  }
  return std::string(reason);
}

}  // namespace

void CannotSave(std::string_view name, std::string_view message) {
  // ReasonIn gets the bare name, since it adds the quotes itself to match the prefix.
  Complain("cannot save " + Subject(name) + ": " + ReasonIn(message, "Cannot save", name));
}

void CannotPutBack(std::string_view name, std::string_view message) {
  Complain("cannot put back the text of " + Subject(name) + ": " +
           ReasonIn(message, "Cannot put back the text of", name));
}

void PutBack(std::string_view name, std::string_view copy) {
  Complain(Subject(name) + ": its last save did not finish; its text from before that save was put back from \"" +
           std::string(copy) + "\"");
}

void LeftHalfSaved(std::string_view name, std::string_view copy) {
  Complain(Subject(name) +
           ": its last save did not finish, so it may hold part of the new text and part of the old; its text from "
           "before that save is kept in \"" +
           std::string(copy) + "\" (-i puts it back)");
}

void CannotWriteOutput() { Complain("cannot write to standard output"); }

}  // namespace cli
