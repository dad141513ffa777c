#include "tools/numbering/MessageReferences.h"

#include <cctype>

namespace {

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Reads the message from one position on.
class Reader {
 public:
  Reader(std::string_view text, std::size_t at) : m_text(text), m_at(at) {}

  std::size_t At() const { return m_at; }

  // The word, in any case, standing on its own.
  bool Word(std::string_view word) {
    if (m_text.size() - m_at < word.size()) return false;
    if (m_at > 0 && IsWordByte(m_text[m_at - 1])) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (Lower(m_text[m_at + i]) != word[i]) return false;
    const std::size_t end = m_at + word.size();
    if (end < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[end]))) return false;
    m_at = end;
    return true;
  }

  // Spaces and tabs; false when there are fewer than least.
  bool Spaces(std::size_t least) {
    std::size_t count = 0;
    while (m_at < m_text.size() && IsBlank(m_text[m_at])) ++m_at, ++count;
    return count >= least;
  }

  bool Byte(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }

  // A whole number, after a minus sign when one is allowed; empty when there
  // is none or it runs on into a word ("0x55d0c0").
  std::string_view Number(bool minus) {
    const std::size_t begin = m_at;
    std::size_t end = begin;
    if (minus && end < m_text.size() && m_text[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < m_text.size() && IsDigit(m_text[end])) ++end;
    if (end == digits || (end < m_text.size() && IsWordByte(m_text[end]))) return {};
    m_at = end;
    return m_text.substr(begin, end - begin);
  }

  // A decimal number as compilers print coordinates: "-88", "120.5", "1e3".
  std::string_view Decimal() {
    const std::size_t begin = m_at;
    std::size_t end = begin;
    if (end < m_text.size() && (m_text[end] == '-' || m_text[end] == '+')) ++end;
    std::size_t digits = 0;
    while (end < m_text.size() && IsDigit(m_text[end])) ++end, ++digits;
    if (end < m_text.size() && m_text[end] == '.') {
      ++end;
      while (end < m_text.size() && IsDigit(m_text[end])) ++end, ++digits;
    }
    if (digits == 0) return {};
    if (end + 1 < m_text.size() && Lower(m_text[end]) == 'e' &&
        (IsDigit(m_text[end + 1]) ||
         ((m_text[end + 1] == '-' || m_text[end + 1] == '+') && end + 2 < m_text.size() && IsDigit(m_text[end + 2])))) {
      end += 2;
      while (end < m_text.size() && IsDigit(m_text[end])) ++end;
    }
    m_at = end;
    return m_text.substr(begin, end - begin);
  }

  // Bytes up to the byte stop, which is taken too; false when a blank or the
  // end comes first, or there are none.
  bool Until(char stop, std::string_view& taken) {
    std::size_t end = m_at;
    while (end < m_text.size() && m_text[end] != stop && !IsBlank(m_text[end])) ++end;
    if (end == m_at || end == m_text.size() || m_text[end] != stop) return false;
    taken = m_text.substr(m_at, end - m_at);
    m_at = end + 1;
    return true;
  }

 private:
  std::string_view m_text;
  std::size_t m_at;
};

// A byte of a file name as messages print it.
bool IsNameByte(char c) {
  return !IsBlank(c) && c != '"' && c != '\'' && c != '(' && c != ')' && c != '[' && c != ']' && c != ',' && c != ';' &&
         c != '<' && c != '>';
}

// The name looks like a file's: a folder in it, or an extension.
bool LooksLikeFile(std::string_view name) {
  if (name.find_first_of("/\\") != std::string_view::npos) return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[dot + 1]))) return false;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (!IsWordByte(name[i])) return false;
  return true;
}

// The file named in front of a line reference that starts at at: "name,
// line 12", "name : line 12", "name[line 12]", "name:12: line 12". Empty
// when the word in front is no file's name.
std::string_view FileBefore(std::string_view message, std::size_t at) {
  std::size_t i = at;
  while (i > 0 && IsBlank(message[i - 1])) --i;
  if (i > 0 && (message[i - 1] == '[' || message[i - 1] == ',' || message[i - 1] == ':')) --i;
  while (i > 0 && IsBlank(message[i - 1])) --i;
  const std::size_t end = i;
  while (i > 0 && IsNameByte(message[i - 1])) --i;
  std::string_view name = message.substr(i, end - i);
  // Trailing ":531" and ":531:7" of a file-and-line form belong to no name.
  for (int round = 0; round < 3 && !name.empty(); ++round) {
    while (!name.empty() && name.back() == ':') name.remove_suffix(1);
    std::size_t digits = name.size();
    while (digits > 0 && IsDigit(name[digits - 1])) --digits;
    if (digits == name.size() || digits == 0 || name[digits - 1] != ':') break;
    name = name.substr(0, digits - 1);
  }
  return LooksLikeFile(name) ? name : std::string_view();
}

// "Entity 12[ (classname)][, Brush 3[, Line 40]]", "entity#12".
bool EntityReference(Reader& r, MessageReference& found) {
  if (!r.Word("entity")) return false;
  if (!r.Byte('#') && !r.Spaces(1)) return false;
  found.entity = r.Number(true);
  if (found.entity.empty()) return false;
  found.kind = MessageReference::Kind::Entity;
  Reader named = r;
  named.Spaces(0);
  if (named.Byte('(') && named.Until(')', found.classname)) r = named;
  Reader brush = r;
  brush.Spaces(0);
  if (!brush.Byte(',') || !brush.Spaces(0) || !brush.Word("brush") || !brush.Spaces(1)) return true;
  const std::string_view number = brush.Number(true);
  if (number.empty()) return true;
  r = brush;
  Reader line = r;
  line.Spaces(0);
  if (line.Byte(',') && line.Spaces(0) && line.Word("line") && line.Spaces(1) && !line.Number(false).empty()) r = line;
  // A leak is told about the entity, with brush 0 whatever it holds.
  Reader leak = r;
  leak.Spaces(0);
  if (leak.Byte(':') && leak.Spaces(0) && leak.Word("entity") && leak.Spaces(1) && leak.Word("leaked")) return true;
  found.brush = number;
  found.kind = MessageReference::Kind::Brush;
  return true;
}

// "Brush 12-3", as the numbering's comments write it.
bool CommentReference(Reader& r, MessageReference& found) {
  if (!r.Word("brush") || !r.Spaces(1)) return false;
  found.entity = r.Number(true);
  if (found.entity.empty() || !r.Byte('-')) return false;
  found.brush = r.Number(false);
  if (found.brush.empty()) return false;
  found.kind = MessageReference::Kind::Brush;
  return true;
}

// "line 531", and the file named in front of it.
bool LineReference(std::string_view message, Reader& r, MessageReference& found) {
  const std::size_t begin = r.At();
  if (!r.Word("line") || !r.Spaces(1)) return false;
  found.line = r.Number(false);
  if (found.line.empty()) return false;
  found.kind = MessageReference::Kind::Line;
  found.file = FileBefore(message, begin);
  return true;
}

// "name.map:531", at the colon.
bool FileLineReference(std::string_view message, Reader& r, MessageReference& found) {
  const std::size_t at = r.At();
  if (at < 5 || message[at] != ':' || !IsWordByte(message[at - 5]) || message[at - 4] != '.') return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (Lower(message[at - 3 + i]) != "map"[i]) return false;
  r.Byte(':');
  found.line = r.Number(false);
  if (found.line.empty()) return false;
  std::size_t begin = at;
  while (begin > 0 && IsNameByte(message[begin - 1])) --begin;
  found.file = message.substr(begin, at - begin);
  found.kind = MessageReference::Kind::Line;
  return true;
}

// "occupant "info_player_start" at (-88 -64 120)", of a leak.
bool OccupantReference(Reader& r, MessageReference& found) {
  if (!r.Word("occupant") || !r.Spaces(1) || !r.Byte('"') || !r.Until('"', found.classname)) return false;
  if (!r.Spaces(1) || !r.Word("at") || !r.Spaces(1) || !r.Byte('(')) return false;
  for (std::string_view& number : found.origin) {
    r.Spaces(0);
    if (&number != &found.origin[0] && r.Byte(',')) r.Spaces(0);
    number = r.Decimal();
    if (number.empty()) return false;
  }
  r.Spaces(0);
  if (!r.Byte(')')) return false;
  found.kind = MessageReference::Kind::Occupant;
  return true;
}

}  // namespace

std::vector<MessageReference> FindMessageReferences(std::string_view message) {
  std::vector<MessageReference> references;
  std::size_t at = 0;
  while (at < message.size()) {
    MessageReference found{};
    bool matched = false;
    const auto attempt = [&](auto form) {
      if (matched) return;
      Reader r(message, at);
      found = {};
      if (form(r, found)) {
        matched = true;
        at = r.At();
      }
    };
    attempt(EntityReference);
    attempt(CommentReference);
    attempt([&](Reader& r, MessageReference& f) { return LineReference(message, r, f); });
    attempt(OccupantReference);
    attempt([&](Reader& r, MessageReference& f) { return FileLineReference(message, r, f); });
    if (matched)
      references.push_back(found);
    else
      ++at;
  }
  return references;
}

bool NamesMap(std::string_view file, std::string_view map) {
  if (file.empty()) return true;
  const auto base = [](std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
  };
  const std::string_view a = base(file), b = base(map);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view WithoutProgress(std::string_view message) {
  Reader r(message, 0);
  r.Spaces(0);
  if (!r.Byte('[')) return message;
  r.Spaces(0);
  if (r.Number(false).empty() || !r.Byte('%')) return message;
  r.Spaces(0);
  if (!r.Byte(']')) return message;
  r.Spaces(0);
  return message.substr(r.At());
}
