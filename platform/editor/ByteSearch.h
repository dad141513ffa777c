// A pattern searched for straight over a text's bytes, with or without case, forward or
// backward: as fast as a plain byte search, where Scintilla's own search steps through the
// text a character at a time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ByteSearch {
 public:
  // How the text's bytes are read as characters, for the case and for whole characters.
  enum class Encoding { Utf8, Latin1 };
  static constexpr std::size_t npos = std::string_view::npos;

  // Without case, letters match their other case: ASCII ones and, in UTF-8, every letter
  // with a simple case folding (É and é, Σ σ and ς, K and the Kelvin sign). A pattern that
  // is not well-formed UTF-8 is matched byte for byte without case only for ASCII letters.
  ByteSearch(std::string_view pattern, bool matchCase, Encoding encoding);

  // The first hit that starts at or after from and ends by to; npos when none. *end gets
  // the hit's end (without case it may differ in length from the pattern).
  std::size_t Next(std::string_view text, std::size_t from, std::size_t to, std::size_t* end) const;
  // The hit with the greatest start at or after to that ends by from (from > to).
  std::size_t Previous(std::string_view text, std::size_t from, std::size_t to, std::size_t* end) const;

 private:
  // The end of a hit starting at at and ending by limit, or npos.
  std::size_t MatchAt(std::string_view text, std::size_t at, std::size_t limit) const;
  // The next or previous byte in [from, to) that can start a hit; npos when none.
  std::size_t NextStart(const char* text, std::size_t from, std::size_t to) const;
  std::size_t PreviousStart(const char* text, std::size_t from, std::size_t to) const;

  std::string m_pattern;
  bool m_matchCase;
  // Without case: the pattern as folded characters, and how each byte folds (bytes that
  // start a UTF-8 sequence are decoded instead).
  std::vector<char32_t> m_folded;
  bool m_byteFolding = false;  // every character of the pattern and its matches is one byte
  std::array<unsigned char, 256> m_foldByte{};
  // The bytes a hit can start with: up to three searched side by side, else a table.
  std::vector<unsigned char> m_starts;
  std::array<bool, 256> m_isStart{};
};
