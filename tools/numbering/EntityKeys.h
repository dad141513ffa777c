// The "classname" and "origin" of an entity, read from its own text (outside
// its brushes) as the map compilers read them: a quoted key, then a quoted
// value on the same line; "//" outside quotes starts a comment; the first
// one counts. The text is read forward in steps, as its blocks are told.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class EntityKeys {
 public:
  // Reading stops early once the entity's classname is not one of these.
  void WantClassnames(std::function<bool(std::string_view)> wanted) { m_wanted = std::move(wanted); }

  // Starts on the text after an entity's brace at at.
  void Begin(std::size_t at);
  // Begun and not ended; false also once nothing more can change.
  bool Reading() const { return m_state != State::Off && m_state != State::Done; }
  bool InBrush() const { return m_state == State::Brush; }
  // The first byte that the reading may still look at.
  std::size_t Behind() const { return m_state == State::Quote ? m_quote - 1 : m_at; }

  // Reads on up to limit. Outside quotes and comments a '{' at or after
  // stopFrom stops it: whether a brush opens there is not known yet.
  void ReadTo(std::string_view text, std::size_t limit, std::size_t stopFrom);
  // A brush of the entity opens at offset (the text before it is read): it
  // is passed whole when the reading stands there outside quotes and comments.
  void BrushOpened(std::size_t offset);
  // The brush being passed closes at offset.
  void BrushClosed(std::size_t offset);
  // The entity's text ends where the reading stands.
  void End(std::string_view text);

  // After End: the classname found, when it is a wanted one, and the three
  // numbers of the origin found, when they are numbers.
  bool HasClassname() const { return m_haveClassname; }
  const std::string& Classname() const { return m_classname; }
  bool HasOrigin() const { return m_haveOrigin && m_originParsed; }
  const double (&Origin() const)[3] { return m_origin; }

 private:
  enum class State { Off, Code, Slash, Comment, Quote, Brush, Done };
  enum class Key { Other, Classname, Origin };

  void EndQuote(std::string_view text);

  std::function<bool(std::string_view)> m_wanted;
  State m_state = State::Off;
  std::size_t m_at = 0;
  std::size_t m_quote = 0;  // the first byte of the quoted text being read
  bool m_haveKey = false;   // a quoted key on this line waits for its value
  Key m_key = Key::Other;
  bool m_haveClassname = false, m_haveOrigin = false, m_originParsed = false;
  std::string m_classname;
  double m_origin[3] = {0, 0, 0};
};
