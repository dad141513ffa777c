/*
 * Scans a message from left to right and gathers the map references in it. FindReferences tries
 * the forms in turn at one position, and each form reads through a Reader, a view with a position
 * that moves on as words, spaces and numbers are taken. After a match the scan resumes where that
 * Reader stopped; after a miss it moves one byte on.
 */
#include "cli/MessageReferences.h"

#include <cctype>

namespace cli {

namespace {

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads the message from one position on.
class Reader {
 public:
  Reader(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

  std::size_t At() const { return m_at; }

  // The word, in any case, standing on its own.
  bool Word(std::string_view word) {
    // The position never passes the end of the text, so this subtraction cannot wrap.
    if (m_text.size() - m_at < word.size()) return false;
    if (m_at > 0 && IsWordByte(m_text[m_at - 1])) return false;
    // Only the text is lowered, so the word must be given in lower case.
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(m_text[m_at + i])) != word[i]) return false;
    const std::size_t end = m_at + word.size();
    if (end < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[end]))) return false;
    m_at = end;
    return true;
  }

  // Spaces and tabs; false when there are fewer than least.
  bool Spaces(std::size_t least) {
    std::size_t count = 0;
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) ++m_at, ++count;
    return count >= least;
  }

  bool Byte(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }

  // Digits, after a minus sign when one is allowed; empty when there are none.
  std::string_view Number(bool minus) {
    const std::size_t begin = m_at;
    std::size_t end = begin;
    if (minus && end < m_text.size() && m_text[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[end]))) ++end;
    // A lone minus sign is not taken: the position has not moved yet.
    if (end == digits) return {};
    m_at = end;
    return m_text.substr(begin, end - begin);
  }

 private:
  std::string_view m_text;
  std::size_t m_at;
};

// "Entity 12, Brush 3[, Line 40]" or "Entity 12".
bool EntityReference(Reader& r, Reference& found) {
  if (!r.Word("entity") || !r.Spaces(1)) return false;
  found.entity = r.Number(true);
  if (found.entity.empty()) return false;
  found.kind = Reference::Kind::Entity;
  Reader brush = r;
  brush.Spaces(0);
  if (!brush.Byte(',') || !brush.Spaces(0) || !brush.Word("brush") || !brush.Spaces(1)) return true;
  found.brush = brush.Number(true);
  if (found.brush.empty()) return true;
  found.kind = Reference::Kind::Brush;
  r = brush;
  // After a brush the line number is consumed but not stored; left in place, it would be found
  // again as a separate Line reference.
  Reader line = r;
  line.Spaces(0);
  if (line.Byte(',') && line.Spaces(0) && line.Word("line") && line.Spaces(1) && !line.Number(false).empty()) r = line;
  return true;
}

// "Brush 12-3", as the numbering's comments write it.
bool CommentReference(Reader& r, Reference& found) {
  if (!r.Word("brush") || !r.Spaces(1)) return false;
  found.entity = r.Number(true);
  if (found.entity.empty() || !r.Byte('-')) return false;
  found.brush = r.Number(false);
  if (found.brush.empty()) return false;
  found.kind = Reference::Kind::Brush;
  return true;
}

// "line 531".
bool LineReference(Reader& r, Reference& found) {
  if (!r.Word("line") || !r.Spaces(1)) return false;
  found.line = r.Number(false);
  found.kind = Reference::Kind::Line;
  return !found.line.empty();
}

// "name.map:531", at the colon.
bool FileLineReference(std::string_view message, Reader& r, Reference& found) {
  const std::size_t at = r.At();
  // The shortest match is "a.map:531": the colon is at 5, the name's last byte at 0 and the dot at
  // 1. The length test comes first because the others look back from the colon.
  if (at < 5 || message[at] != ':' || !IsWordByte(message[at - 5]) || message[at - 4] != '.') return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::tolower(static_cast<unsigned char>(message[at - 3 + i])) != "map"[i]) return false;
  r.Byte(':');
  found.line = r.Number(false);
  found.kind = Reference::Kind::Line;
  return !found.line.empty();
}

}  // namespace

// The numbers in the results are views into the message, so its text must outlive them.
std::vector<Reference> FindReferences(std::string_view message) {
  std::vector<Reference> references;
  std::size_t at = 0;
  while (at < message.size()) {
    Reference found{};
    bool matched = false;
    for (const auto& form : {EntityReference, CommentReference, LineReference}) {
      Reader r(message, at);
      // A form that failed may have filled some fields already, so each one starts from an empty
      // reference.
      found = {};
      if (form(r, found)) {
        matched = true;
        at = r.At();
        break;
      }
    }
    if (!matched) {
      Reader r(message, at);
      found = {};
      if (FileLineReference(message, r, found)) {
        matched = true;
        at = r.At();
      }
    }
    if (matched)
      references.push_back(found);
    else
      ++at;
  }
  return references;
}

}  // namespace cli
