/*
 * Reads an entity's text with a resumable state machine that picks out the first classname and the
 * first origin. Begin sets the position, ReadTo moves it forward, BrushOpened and BrushClosed take
 * it past a brush, and EndQuote sorts each finished quote into key or value. State, position and
 * quote start live in members, so a step may end in the middle of a quote or comment, and the
 * calls between Begin and End need the same text with unchanged offsets.
 */
#include "tools/numbering/EntityKeys.h"

#include "tools/numbering/ByteScan.h"

#include <charconv>

using numbering_detail::FindAny;

namespace {

// Three numbers of an origin key.
bool ParseOrigin(std::string_view text, double (&xyz)[3]) {
  const char* p = text.data();
  const char* const end = p + text.size();
  for (double& v : xyz) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // std::from_chars refuses a leading '+', so "+8 0 -16" parses only with it skipped.
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, v);
    if (result.ec != std::errc()) return false;
    p = result.ptr;
  }
  // Text after the third number is ignored.
  return true;
}

}  // namespace

void EntityKeys::Begin(std::size_t at) {
  m_state = State::Code;
  m_at = at;
  m_haveKey = m_haveClassname = m_haveOrigin = m_originParsed = false;
  m_classname.clear();
}

void EntityKeys::ReadTo(std::string_view text, std::size_t limit, std::size_t stopFrom) {
  const char* const data = text.data();
  if (limit > text.size()) limit = text.size();
  while (m_at < limit) {
    switch (m_state) {
      case State::Off:
      case State::Brush:
      case State::Done: return;
      case State::Code: {
        m_at = std::size_t(FindAny<'\r', '\n', '"', '/', '{'>(data + m_at, data + limit) - data);
        if (m_at == limit) return;
        const char c = data[m_at];
        if (c == '{') {
          // m_at stays on the brace, where BrushOpened expects it; a brace before stopFrom is
          // passed as a plain byte.
          if (m_at >= stopFrom) return;
          ++m_at;
        } else if (c == '"') {
          m_state = State::Quote;
          m_quote = ++m_at;
        } else if (c == '/') {
          m_state = State::Slash;
          ++m_at;
        } else {
          m_haveKey = false;
          ++m_at;
        }
        break;
      }
      case State::Slash:
        // "//" starts a comment; a lone slash is a byte like any other.
        m_state = data[m_at] == '/' ? State::Comment : State::Code;
        // After a lone slash m_at stays put, so Code judges the byte itself: the quote in /" still
        // opens a string.
        if (m_state == State::Comment) ++m_at;
        break;
      case State::Comment:
        m_at = std::size_t(FindAny<'\r', '\n'>(data + m_at, data + limit) - data);
        if (m_at < limit) m_state = State::Code;
        break;
      case State::Quote: {
        // A quote ends at the next quote, or unclosed at the line's end.
        m_at = std::size_t(FindAny<'"', '\r', '\n'>(data + m_at, data + limit) - data);
        if (m_at == limit) return;
        const bool closed = data[m_at] == '"';
        // EndQuote cuts the text at m_at, so the closing quote is passed only afterwards. An
        // unclosed quote leaves the line end to Code, which drops a key still waiting.
        EndQuote(text);
        if (closed) ++m_at;
        break;
      }
    }
  }
}

void EntityKeys::BrushOpened(std::size_t offset) {
  // Slash counts too: in /{ the reading stops at the brace before the slash is judged.
  if (m_at == offset && (m_state == State::Code || m_state == State::Slash)) m_state = State::Brush;
}

void EntityKeys::BrushClosed(std::size_t offset) {
  if (m_state != State::Brush) return;
  m_state = State::Code;
  m_at = offset + 1;
  m_haveKey = false;
}

void EntityKeys::End(std::string_view text) {
  if (m_state == State::Quote) EndQuote(text);
  m_state = State::Off;
}

void EntityKeys::EndQuote(std::string_view text) {
  m_state = State::Code;
  const std::string_view quoted = text.substr(m_quote, m_at - m_quote);
  if (!m_haveKey) {
    m_key = quoted == "classname" ? Key::Classname : quoted == "origin" ? Key::Origin : Key::Other;
    m_haveKey = true;
    return;
  }
  m_haveKey = false;
  // The values are taken while their bytes are at hand; a classname that is
  // not wanted ends the reading.
  if (m_key == Key::Classname && !m_haveClassname) {
    if (m_wanted && !m_wanted(quoted)) {
      m_state = State::Done;
      return;
    }
    m_classname = quoted;
    m_haveClassname = true;
  } else if (m_key == Key::Origin && !m_haveOrigin) {
    m_originParsed = ParseOrigin(quoted, m_origin);
    m_haveOrigin = true;
  }
  if (m_haveClassname && m_haveOrigin) m_state = State::Done;
}
