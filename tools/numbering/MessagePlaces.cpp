#include "tools/numbering/MessagePlaces.h"

#include "tools/numbering/ByteScan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t kLineStep = 4096;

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

void Tell(std::string* missing, std::string what) {
  if (missing) *missing = std::move(what);
}

bool Take(const BlockIndex::Block& block, MessagePlaces::Place& place) {
  place.line = block.line;
  place.column = block.column;
  place.offset = block.offset;
  return true;
}

}  // namespace

MessagePlaces::MessagePlaces(std::string_view text, const BlockIndex& blocks, std::string_view map)
    : m_text(text), m_blocks(blocks), m_map(map) {}

bool MessagePlaces::Find(const MessageReference& reference, Place& place, std::string* missing) {
  if (missing) missing->clear();
  std::int64_t entity = 0, brush = 0;
  switch (reference.kind) {
    case MessageReference::Kind::Line: return FindLine(reference, place, missing);
    case MessageReference::Kind::Entity:
      if (Parse(reference.entity, entity)) {
        if (const BlockIndex::Block* block = m_blocks.Entity(entity)) return Take(*block, place);
      }
      Tell(missing, "Entity " + std::string(reference.entity) + " (the map has " +
                        Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
      return false;
    case MessageReference::Kind::Brush: {
      const bool parsed = Parse(reference.entity, entity) && Parse(reference.brush, brush);
      if (parsed) {
        if (const BlockIndex::Block* block = m_blocks.Brush(entity, brush)) return Take(*block, place);
      }
      const std::string what = "Entity " + std::string(reference.entity) + ", Brush " + std::string(reference.brush);
      if (parsed && m_blocks.Entity(entity))
        Tell(missing, what + " (entity " + std::string(reference.entity) + " has " +
                          Counted(m_blocks.BrushCount(entity), "brush", "brushes") + ")");
      else
        Tell(missing, what + " (the map has " + Counted(m_blocks.EntityCount(), "entity", "entities") + ")");
      return false;
    }
    case MessageReference::Kind::Occupant: return FindOccupant(reference, place, missing);
  }
  return false;
}

void MessagePlaces::BuildLineStarts() {
  using numbering_detail::FindAny;
  m_lineStarts.assign(1, 0);
  m_lineCount = 1;
  const char* const begin = m_text.data();
  const char* const end = begin + m_text.size();
  for (const char* p = begin; (p = FindAny<'\r', '\n'>(p, end)) != end;) {
    p += linemodel::LineEndLength(p, end);
    if (m_lineCount++ % kLineStep == 0) m_lineStarts.push_back(std::size_t(p - begin));
  }
}

std::size_t MessagePlaces::LineOffset(std::size_t index) const {
  using numbering_detail::FindAny;
  const char* const begin = m_text.data();
  const char* const end = begin + m_text.size();
  const char* p = begin + m_lineStarts[index / kLineStep];
  for (std::size_t line = index / kLineStep * kLineStep; line < index; ++line) {
    p = FindAny<'\r', '\n'>(p, end);
    p += linemodel::LineEndLength(p, end);
  }
  return std::size_t(p - begin);
}

bool MessagePlaces::FindLine(const MessageReference& reference, Place& place, std::string* missing) {
  // A line of a shader script or of another map is not the map's.
  if (!NamesMap(reference.file, m_map)) return false;
  if (m_lineStarts.empty()) BuildLineStarts();
  std::uint64_t number = 0;
  if (!Parse(reference.line, number) || number < 1 || number > m_lineCount) {
    Tell(missing,
         "line " + std::string(reference.line) + " (the map has " + Counted(m_lineCount, "line", "lines") + ")");
    return false;
  }
  place.line = std::size_t(number - 1);
  place.column = 0;
  place.offset = LineOffset(place.line);
  // The line's first byte that is not a blank: a brace on it is its block's.
  std::size_t at = place.offset;
  while (at < m_text.size() && (m_text[at] == ' ' || m_text[at] == '\t')) ++at;
  const BlockIndex::Holder holder = m_blocks.At(at);
  place.holder.clear();
  if (holder.entity) place.holder = "Entity " + std::to_string(holder.entity->entity);
  if (holder.brush) place.holder += ", Brush " + std::to_string(holder.brush->brush);
  return true;
}

// The entity of that classname whose origin is the message's, to within the
// rounding of printed coordinates.
bool MessagePlaces::FindOccupant(const MessageReference& reference, Place& place, std::string* missing) {
  double wanted[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    std::string_view number = reference.origin[i];
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    if (std::from_chars(number.data(), number.data() + number.size(), wanted[i]).ec != std::errc()) return false;
  }
  const BlockIndex::Block* best = nullptr;
  double bestDistance = 1.0;
  for (const BlockIndex::Block& entity : m_blocks.Entities()) {
    const auto classname = EntityKey(m_text, m_blocks, entity, "classname");
    if (!classname || *classname != reference.classname) continue;
    const auto origin = EntityKey(m_text, m_blocks, entity, "origin");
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
  Tell(missing, "entity \"" + std::string(reference.classname) + "\" at (" + std::string(reference.origin[0]) + " " +
                    std::string(reference.origin[1]) + " " + std::string(reference.origin[2]) + ")");
  return false;
}
