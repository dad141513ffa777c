#include "tools/numbering/MapStructure.h"

namespace {

// Bytes whose edit may open, close or relabel a block: braces, quotes and
// comments, and the line ends that end those.
bool Structural(char c) { return c == '{' || c == '}' || c == '"' || c == '/' || c == '\r' || c == '\n'; }

// At most this many separate shifts are kept; more make a rebuild cheaper.
constexpr std::size_t kMaxShifts = 4096;

}  // namespace

void MapStructure::Build(std::string_view text) {
  m_shifts.clear();
  m_index.Read(text);
  m_current = true;
}

void MapStructure::Changing(char before, long position, std::string_view bytes, bool inserted) {
  if (!m_current) return;
  const std::size_t at = std::size_t(position);
  // Whether a brace is followed by whitespace decides whether it opens a
  // block, so an edit right after a brace counts too, and one at the start.
  bool structural = position <= 0 || before == 0 || Structural(before) || m_shifts.size() >= kMaxShifts;
  for (std::size_t i = 0; !structural && i < bytes.size(); ++i) structural = Structural(bytes[i]);
  if (structural) {
    m_current = false;
    m_shifts.clear();
    return;
  }
  if (!m_shifts.empty()) {
    Shift& last = m_shifts.back();
    // Typing on, Delete and Backspace make one shift of a run.
    if (inserted && last.inserted && at == last.at + last.length) {
      last.length += bytes.size();
      return;
    }
    if (!inserted && !last.inserted && (at == last.at || at + bytes.size() == last.at)) {
      last.at = at;
      last.length += bytes.size();
      return;
    }
  }
  m_shifts.push_back({at, bytes.size(), inserted});
}

std::size_t MapStructure::Original(std::size_t offset) const {
  for (auto it = m_shifts.rbegin(); it != m_shifts.rend(); ++it) {
    if (it->inserted) {
      // An inserted byte stands where the byte before it stood: no brace is
      // before it nor in it.
      if (offset >= it->at + it->length)
        offset -= it->length;
      else if (offset >= it->at)
        offset = it->at - 1;
    } else if (offset >= it->at) {
      offset += it->length;
    }
  }
  return offset;
}

BlockIndex::Holder MapStructure::At(std::size_t offset) const {
  if (!m_current) return {};
  return m_index.At(Original(offset));
}

std::string MapStructure::PlaceText(std::size_t offset) const {
  const BlockIndex::Holder holder = At(offset);
  std::string text;
  if (holder.entity) text = "Entity " + std::to_string(holder.entity->entity);
  if (holder.brush) text += ", Brush " + std::to_string(holder.brush->brush);
  return text;
}
