#include "cli/Locate.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/MessagePlaces.h"
#include "tools/numbering/MessageReferences.h"

#include <algorithm>
#include <iostream>

namespace cli {

namespace {

// Reads the map once for what the messages name, giving its pages back
// behind the reading; false with a message when it cannot be read.
bool ReadMap(const std::string& map, InputFile& file, MessagePlaces& places) {
  const std::string_view bytes = file.Bytes();
  places.Start(bytes);
  for (std::size_t end = 0; end < bytes.size() && !file.Shortened(); file.Release(places.Behind())) {
    end = std::min(bytes.size(), end + MessagePlaces::kStepBytes);
    places.Advance(end);
  }
  if (!file.Shortened()) places.Finish();
  // The places may come from zeros read in the place of what another program cut off.
  if (file.Shortened()) {
    ShortenedWhileRead(map);
    return false;
  }
  return true;
}

}  // namespace

int Locate(const std::string& map, const std::vector<std::string>& messages) {
  InputFile file;
  std::string reason;
  if (!(IsStandardInput(map) ? file.OpenStandardInput(&reason) : file.Open(map, &reason))) {
    CannotRead(map, reason);
    return 1;
  }
  // A compiler's log from standard input is read to its end first: its
  // lines that name something.
  std::vector<std::string> log;
  if (messages.empty() && !IsStandardInput(map)) {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!FindMessageReferences(WithoutProgress(line)).empty()) log.push_back(std::move(line));
    }
  }
  const std::vector<std::string>& all = messages.empty() ? log : messages;

  MessagePlaces places(IsStandardInput(map) ? std::string_view() : std::string_view(map));
  for (const std::string& message : all)
    for (const MessageReference& reference : FindMessageReferences(WithoutProgress(message))) places.Want(reference);
  if (!ReadMap(map, file, places)) return 1;

  // The place of each reference of each message, the message without its
  // progress count; a line's is told with the entity and brush holding it.
  bool located = false, written = true;
  std::string out, missing;
  for (const std::string& text : all) {
    const std::string_view message = WithoutProgress(text);
    for (const MessageReference& reference : FindMessageReferences(message)) {
      MessagePlaces::Place place;
      if (!places.Find(reference, place, &missing)) {
        // Nothing is told about a line of another file.
        if (!missing.empty()) PrintError(map + ": no " + missing);
        continue;
      }
      located = true;
      out.assign(map).append(":").append(std::to_string(place.line + 1)).append(":");
      out.append(std::to_string(place.column + 1)).append(": ").append(message);
      if (reference.kind == MessageReference::Kind::Line && !place.holder.empty())
        out.append(" (").append(place.holder).append(")");
      out.append("\n");
      written = written && WriteStandardOutput(out);
    }
    if (!written) break;
  }
  if (!written || !FlushStandardOutput()) {
    CannotWriteOutput();
    return 1;
  }
  return located ? 0 : 1;
}

}  // namespace cli
