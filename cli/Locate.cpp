#include "cli/Locate.h"

#include "cli/BlockIndex.h"
#include "cli/MessageReferences.h"
#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/LineModel.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/NumberBrushes.h"

#include <charconv>
#include <cstdint>
#include <iostream>

namespace cli {

namespace {

template <typename Number>
bool Parse(std::string_view digits, Number& value) {
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  if (count == 0) return std::string("no ") + many;
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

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
    ChunkedNumbering how;
    how.observer = &m_blocks;
    NumberBrushesInChunks(
        bytes,
        [&](std::string_view, std::string_view input) {
          m_file.Release(static_cast<std::size_t>(input.data() + input.size() - bytes.data()));
          return !m_file.Shortened();
        },
        how);
    if (m_file.Shortened()) {
      ShortenedWhileRead(m_map);
      return false;
    }
    m_blocks.Seal();
    return true;
  }

  // Prints the place of each reference of the message; false when a
  // reference is not in the map or the output fails.
  bool Message(std::string_view message) {
    bool found = true;
    for (const Reference& reference : FindReferences(message)) {
      std::size_t line = 0, column = 0;
      if (!Find(reference, line, column)) {
        found = false;
        continue;
      }
      m_out.clear();
      m_out.append(m_map).append(":").append(std::to_string(line + 1)).append(":");
      m_out.append(std::to_string(column + 1)).append(": ").append(message).append("\n");
      if (!WriteStandardOutput(m_out)) m_outputLost = true;
    }
    return found;
  }

  bool OutputLost() const { return m_outputLost; }
  // The places told may come from zeros read in the place of what another program cut off.
  bool Shortened() const { return m_file.Shortened(); }

 private:
  bool Find(const Reference& reference, std::size_t& line, std::size_t& column) {
    std::int64_t entity = 0, brush = 0;
    std::uint64_t lineNumber = 0;
    switch (reference.kind) {
      case Reference::Kind::Line:
        if (Parse(reference.line, lineNumber) && lineNumber >= 1 && lineNumber <= LineCount()) {
          line = std::size_t(lineNumber - 1);
          return true;
        }
        Missing("line " + std::string(reference.line) + " (the map has " + Counted(LineCount(), "line", "lines") + ")");
        return false;
      case Reference::Kind::Entity:
        if (Parse(reference.entity, entity)) {
          if (const BlockIndex::Place* place = m_blocks.Entity(entity)) return Take(*place, line, column);
        }
        Missing("Entity " + std::string(reference.entity) + " (the map has " +
                Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
        return false;
      case Reference::Kind::Brush: {
        const bool parsed = Parse(reference.entity, entity) && Parse(reference.brush, brush);
        if (parsed) {
          if (const BlockIndex::Place* place = m_blocks.Brush(entity, brush)) return Take(*place, line, column);
        }
        const std::string what = "Entity " + std::string(reference.entity) + ", Brush " + std::string(reference.brush);
        if (parsed && m_blocks.Entity(entity))
          Missing(what + " (entity " + std::string(reference.entity) + " has " +
                  Counted(m_blocks.BrushCount(entity), "brush", "brushes") + ")");
        else
          Missing(what + " (the map has " + Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
        return false;
      }
    }
    return false;
  }

  // Counted when a message first names a line (a mapped file's pages come
  // back from the file).
  std::size_t LineCount() {
    if (m_lineCount == 0) {
      linemodel::LineEndCounter lines;
      lines.Count(m_file.Bytes());
      m_lineCount = lines.LineCount();
    }
    return m_lineCount;
  }

  static bool Take(const BlockIndex::Place& place, std::size_t& line, std::size_t& column) {
    line = place.line;
    column = place.column;
    return true;
  }

  void Missing(const std::string& what) { PrintError(m_map + ": no " + what); }

  const std::string& m_map;
  InputFile m_file;
  BlockIndex m_blocks;
  std::size_t m_lineCount = 0;
  std::string m_out;
  bool m_outputLost = false;
};

}  // namespace

int Locate(const std::string& map, const std::vector<std::string>& messages) {
  Locator locator(map);
  if (!locator.Index()) return 1;
  bool allFound = true;
  if (!messages.empty()) {
    for (const std::string& message : messages) allFound = locator.Message(message) && allFound;
  } else {
    // A compiler's log as it comes: each line's places are out at once.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (!locator.OutputLost() && std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      allFound = locator.Message(line) && allFound;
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
  return allFound ? 0 : 1;
}

}  // namespace cli
