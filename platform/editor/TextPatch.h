// The bytes that differ between two texts, kept compactly: what a whole-text replace keeps
// for its undo step instead of copies of both texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Edits of an old text, in ascending order and apart: at oldPos, oldBytes became newBytes.
class TextPatch {
 public:
  struct Edit {
    std::size_t oldPos;
    std::string_view oldBytes;
    std::string_view newBytes;
  };

  // oldPos is at or after the end of the edit added before.
  void Add(std::size_t oldPos, std::string_view oldBytes, std::string_view newBytes);
  bool Empty() const { return m_count == 0; }
  std::size_t Count() const { return m_count; }
  // The new text's length minus the old one's.
  long long Growth() const { return m_growth; }

  // Reads the edits in order.
  class Reader {
   public:
    explicit Reader(const TextPatch& patch) : m_p(patch.m_data.data()), m_end(m_p + patch.m_data.size()) {}
    bool Next(Edit& edit);

   private:
    const char* m_p;
    const char* m_end;
    std::size_t m_oldEnd = 0;
  };

 private:
  std::string m_data;  // per edit: the gap since the last one, both lengths, both texts
  std::size_t m_count = 0;
  std::size_t m_oldEnd = 0;
  long long m_growth = 0;
};

// The patch from old to a new text handed over in consecutive pieces. Differences are
// looked for line by line: a difference ends where the lines that hold it end in both
// texts, less the bytes their ends share, so text that gains or loses a few bytes in some
// lines gives one small edit per such line. Edits never split a character of UTF-8 or a
// CR LF when it can be helped. Only the unsettled end of the new text is kept meanwhile.
class TextPatchBuilder {
 public:
  explicit TextPatchBuilder(std::string_view old) : m_old(old) {}
  void Put(std::string_view piece);
  // The new text has ended.
  TextPatch Finish();

 private:
  // Settles what it can of in; returns how many bytes of in it took.
  std::size_t Settle(std::string_view in, bool final);

  std::string_view m_old;
  std::size_t m_at = 0;   // old bytes before this are settled
  std::string m_pending;  // the new bytes not settled yet; they stand at m_at
  TextPatch m_patch;
};
