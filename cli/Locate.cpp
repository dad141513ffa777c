#include "cli/Locate.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/BlockIndex.h"
#include "tools/numbering/ByteScan.h"
#include "tools/numbering/MessageReferences.h"
#include "tools/numbering/NumberBrushes.h"

#include <charconv>
#include <cmath>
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

// Three numbers of an origin key or of a message.
bool ParseOrigin(std::string_view text, double (&xyz)[3]) {
  const char* p = text.data();
  const char* const end = p + text.size();
  for (double& v : xyz) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, v);
    if (result.ec != std::errc()) return false;
    p = result.ptr;
  }
  return true;
}

// The first byte of every 4096th line, so that a line's place is found by
// reading at most 4095 lines.
class LineStarts {
 public:
  static constexpr std::size_t kStep = 4096;

  void Build(std::string_view text) {
    using numbering_detail::FindAny;
    m_text = text;
    m_starts.assign(1, 0);
    m_count = 1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; (p = FindAny<'\r', '\n'>(p, end)) != end;) {
      p += linemodel::LineEndLength(p, end);
      if (m_count++ % kStep == 0) m_starts.push_back(std::size_t(p - begin));
    }
  }
  bool Built() const { return !m_starts.empty(); }
  std::size_t Count() const { return m_count; }

  // The offset of line index (0-based, below Count()).
  std::size_t Offset(std::size_t index) const {
    using numbering_detail::FindAny;
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* p = begin + m_starts[index / kStep];
    for (std::size_t line = index / kStep * kStep; line < index; ++line) {
      p = FindAny<'\r', '\n'>(p, end);
      p += linemodel::LineEndLength(p, end);
    }
    return std::size_t(p - begin);
  }

 private:
  std::string_view m_text;
  std::vector<std::size_t> m_starts;
  std::size_t m_count = 0;
};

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

  // Prints the place of each reference of the message, the message without
  // its progress count; true when at least one was found.
  bool Message(std::string_view message) {
    message = WithoutProgress(message);
    bool located = false;
    for (const MessageReference& reference : FindMessageReferences(message)) {
      Place place;
      if (!Find(reference, place)) continue;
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
  struct Place {
    std::size_t line = 0;    // 0-based
    std::size_t column = 0;  // 0-based, in bytes
    std::string holder;      // for a line: the entity and brush it is in
  };

  // False when the reference is not in the map; told on standard error
  // unless it is about another file.
  bool Find(const MessageReference& reference, Place& place) {
    std::int64_t entity = 0, brush = 0;
    switch (reference.kind) {
      case MessageReference::Kind::Line: return FindLine(reference, place);
      case MessageReference::Kind::Entity:
        if (Parse(reference.entity, entity)) {
          if (const BlockIndex::Block* block = m_blocks.Entity(entity)) return Take(*block, place);
        }
        Missing("Entity " + std::string(reference.entity) + " (the map has " +
                Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
        return false;
      case MessageReference::Kind::Brush: {
        const bool parsed = Parse(reference.entity, entity) && Parse(reference.brush, brush);
        if (parsed) {
          if (const BlockIndex::Block* block = m_blocks.Brush(entity, brush)) return Take(*block, place);
        }
        const std::string what = "Entity " + std::string(reference.entity) + ", Brush " + std::string(reference.brush);
        if (parsed && m_blocks.Entity(entity))
          Missing(what + " (entity " + std::string(reference.entity) + " has " +
                  Counted(m_blocks.BrushCount(entity), "brush", "brushes") + ")");
        else
          Missing(what + " (the map has " + Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
        return false;
      }
      case MessageReference::Kind::Occupant: return FindOccupant(reference, place);
    }
    return false;
  }

  bool FindLine(const MessageReference& reference, Place& place) {
    // A line of a shader script or of another map is not the map's.
    if (!NamesMap(reference.file, IsStandardInput(m_map) ? std::string_view() : std::string_view(m_map))) return false;
    if (!m_lines.Built()) m_lines.Build(m_file.Bytes());
    std::uint64_t number = 0;
    if (!Parse(reference.line, number) || number < 1 || number > m_lines.Count()) {
      Missing("line " + std::string(reference.line) + " (the map has " + Counted(m_lines.Count(), "line", "lines") +
              ")");
      return false;
    }
    place.line = std::size_t(number - 1);
    // The line's first byte that is not a blank: a brace on it is its block's.
    const std::string_view bytes = m_file.Bytes();
    std::size_t at = m_lines.Offset(place.line);
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
    const BlockIndex::Holder holder = m_blocks.At(at);
    if (holder.entity) place.holder = "Entity " + std::to_string(holder.entity->entity);
    if (holder.brush) place.holder += ", Brush " + std::to_string(holder.brush->brush);
    return true;
  }

  // The entity of that classname whose origin is the message's, to within
  // the rounding of printed coordinates.
  bool FindOccupant(const MessageReference& reference, Place& place) {
    double wanted[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      std::string_view number = reference.origin[i];
      if (!number.empty() && number[0] == '+') number.remove_prefix(1);
      if (std::from_chars(number.data(), number.data() + number.size(), wanted[i]).ec != std::errc()) return false;
    }
    const BlockIndex::Block* best = nullptr;
    double bestDistance = 1.0;
    for (const BlockIndex::Block& entity : m_blocks.Entities()) {
      const auto classname = EntityKey(m_file.Bytes(), m_blocks, entity, "classname");
      if (!classname || *classname != reference.classname) continue;
      const auto origin = EntityKey(m_file.Bytes(), m_blocks, entity, "origin");
      double xyz[3];
      if (!origin || !ParseOrigin(*origin, xyz)) continue;
      double distance = 0;
      for (int i = 0; i < 3; ++i) distance = std::max(distance, std::fabs(xyz[i] - wanted[i]));
      if (distance < bestDistance) {
        best = &entity;
        bestDistance = distance;
      }
    }
    if (best) return Take(*best, place);
    Missing("entity \"" + std::string(reference.classname) + "\" at (" + std::string(reference.origin[0]) + " " +
            std::string(reference.origin[1]) + " " + std::string(reference.origin[2]) + ")");
    return false;
  }

  static bool Take(const BlockIndex::Block& block, Place& place) {
    place.line = block.line;
    place.column = block.column;
    return true;
  }

  void Missing(const std::string& what) { PrintError(m_map + ": no " + what); }

  const std::string& m_map;
  InputFile m_file;
  BlockIndex m_blocks;
  LineStarts m_lines;  // made when a message first names a line
  std::string m_out;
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
