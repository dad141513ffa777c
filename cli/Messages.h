// The messages of glyndora-number on standard error, all in one form.
#pragma once

#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view kProgram = "glyndora-number";

// The name "-" stands for standard input.
inline bool IsStandardInput(std::string_view name) { return name == "-"; }

// "glyndora-number: <message>"
void Complain(std::string_view message);

// glyndora-number: cannot read "<name>": <reason>
void CannotRead(std::string_view name, std::string_view reason);

// glyndora-number: cannot read "<name>": another program shortened it while it was read
void ShortenedWhileRead(std::string_view name);

// glyndora-number: cannot save "<name>": <reason>, the reason taken from a
// save's own message where it names the file itself.
void CannotSave(std::string_view name, std::string_view message);

// glyndora-number: "<name>": its last save did not finish; its text from before that
// save was put back from "<copy>"
void PutBack(std::string_view name, std::string_view copy);

// glyndora-number: "<name>": its last save did not finish, so it may hold part of the new
// text and part of the old; its text from before that save is kept in "<copy>" (-i puts it back)
void LeftHalfSaved(std::string_view name, std::string_view copy);

// glyndora-number: cannot put back the text of "<name>": <reason>, from a message of the
// same form as a save's
void CannotPutBack(std::string_view name, std::string_view message);

// glyndora-number: cannot write to standard output
void CannotWriteOutput();

// A message as is, on a line of its own.
void PrintError(std::string_view line);

}  // namespace cli
