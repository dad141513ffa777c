#include "cli/Locate.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/BlockIndex.h"
#include "tools/numbering/MessagePlaces.h"
#include "tools/numbering/MessageReferences.h"
#include "tools/numbering/NumberBrushes.h"

#include <iostream>
#include <optional>

namespace cli {

namespace {

class Locator {
 public:
  explicit Locator(const std::string& map) : m_map(map) {}

  // Reads the map and finds its numbered blocks; false with a message when
  // it cannot be read.
  bool Index() {
    std::string reason;
    if (!(IsStandardInput(m_map) ? m_file.OpenStandardInput(&reason) : m_file.Open(m_map, &reason))) {
      CannotRead(m_map, reason);
      return false;
    }
    const std::string_view bytes = m_file.Bytes();
    m_blocks.Read(bytes, [&](std::string_view, std::string_view input) {
      m_file.Release(static_cast<std::size_t>(input.data() + input.size() - bytes.data()));
      return !m_file.Shortened();
    });
    if (m_file.Shortened()) {
      ShortenedWhileRead(m_map);
      return false;
    }
    m_places.emplace(bytes, m_blocks, IsStandardInput(m_map) ? std::string_view() : std::string_view(m_map));
    return true;
  }

  // Prints the place of each reference of the message, the message without
  // its progress count; true when at least one was found.
  bool Message(std::string_view message) {
    message = WithoutProgress(message);
    bool located = false;
    for (const MessageReference& reference : FindMessageReferences(message)) {
      MessagePlaces::Place place;
      if (!m_places->Find(reference, place, &m_missing)) {
        // Nothing is told about a line of another file.
        if (!m_missing.empty()) Missing(m_missing);
        continue;
      }
      located = true;
      m_out.clear();
      m_out.append(m_map).append(":").append(std::to_string(place.line + 1)).append(":");
      m_out.append(std::to_string(place.column + 1)).append(": ").append(message);
      if (!place.holder.empty()) m_out.append(" (").append(place.holder).append(")");
      m_out.append("\n");
      if (!WriteStandardOutput(m_out)) m_outputLost = true;
    }
    return located;
  }

  bool OutputLost() const { return m_outputLost; }
  // The places told may come from zeros read in the place of what another program cut off.
  bool Shortened() const { return m_file.Shortened(); }

 private:
  void Missing(const std::string& what) { PrintError(m_map + ": no " + what); }

  const std::string& m_map;
  InputFile m_file;
  BlockIndex m_blocks;
  std::optional<MessagePlaces> m_places;
  std::string m_out;
  std::string m_missing;
  bool m_outputLost = false;
};

}  // namespace

int Locate(const std::string& map, const std::vector<std::string>& messages) {
  Locator locator(map);
  if (!locator.Index()) return 1;
  bool anyLocated = false;
  if (!messages.empty()) {
    for (const std::string& message : messages) anyLocated = locator.Message(message) || anyLocated;
  } else {
    // A compiler's log as it comes: each line's places are out at once.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (!locator.OutputLost() && std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      anyLocated = locator.Message(line) || anyLocated;
      if (!FlushStandardOutput()) break;
    }
  }
  if (locator.Shortened()) {
    ShortenedWhileRead(map);
    return 1;
  }
  if (locator.OutputLost() || !FlushStandardOutput()) {
    CannotWriteOutput();
    return 1;
  }
  return anyLocated ? 0 : 1;
}

}  // namespace cli
