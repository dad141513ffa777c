#include "platform/editor/HistoryCopy.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace historycopy {

namespace {

using Sci = QsciScintillaBase;

// One change of an undo step, as it was made: bytes inserted at position, or length bytes
// deleted from it.
struct Change {
  bool insert = false;
  long position = 0;
  long length = 0;
  std::string bytes;
};
using Step = std::vector<Change>;

// A widget of its own on a document, never shown, so that undoing and editing there tells
// no window of the map and scrolls none.
class Worker {
 public:
  explicit Worker(void* doc) { m_sci.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, doc); }

  long Send(unsigned int msg, unsigned long w = 0, long l = 0) { return m_sci.SendScintilla(msg, w, l); }

  // Undoes every step, newest first, and gives them oldest first as they were made, with the
  // number of steps after which the text was at its save point (-1: none was).
  std::vector<Step> UndoAll(long& savedAfter, const TakeBack& takeBack) {
    Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE | Sci::SC_MOD_CONTAINER);
    QObject::connect(&m_sci, &Sci::SCN_MODIFIED, &m_sci,
                     [this](int position, int type, const char*, int length, int, int, int, int, int token, int) {
                       if ((type & Sci::SC_MOD_CONTAINER) != 0)
                         m_container = token;
                       else
                         Undone(position, type, length);
                     });
    std::vector<Step> steps;
    long savedBefore = Send(Sci::SCI_GETMODIFY) == 0 ? 0 : -1;  // in steps undone
    while (Send(Sci::SCI_CANUNDO) != 0) {
      m_step.clear();
      m_container = 0;
      Send(Sci::SCI_UNDO);
      // The component changes no text for its owner's step: the owner takes it back now,
      // and its edits are recorded as this step's.
      if (m_container != 0 && takeBack) takeBack(m_container);
      // Undone in reverse: made again in the order they were first made.
      std::reverse(m_step.begin(), m_step.end());
      steps.push_back(std::move(m_step));
      if (savedBefore < 0 && Send(Sci::SCI_GETMODIFY) == 0) savedBefore = static_cast<long>(steps.size());
    }
    Send(Sci::SCI_SETMODEVENTMASK, 0);
    std::reverse(steps.begin(), steps.end());
    savedAfter = savedBefore < 0 ? -1 : static_cast<long>(steps.size()) - savedBefore;
    return steps;
  }

  std::string_view Text() {
    const long length = Send(Sci::SCI_GETLENGTH);
    const auto* p = static_cast<const char*>(m_sci.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return p != nullptr && length > 0 ? std::string_view(p, static_cast<std::size_t>(length)) : std::string_view();
  }

  void Load(std::string_view text) {
    Send(Sci::SCI_SETMODEVENTMASK, 0);
    Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    if (!text.empty()) {
      Send(Sci::SCI_ALLOCATE, static_cast<unsigned long>(text.size() + 1));
      m_sci.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.data());
    }
    Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    Send(Sci::SCI_EMPTYUNDOBUFFER);
  }

  void Make(const Step& step) {
    Send(Sci::SCI_BEGINUNDOACTION);
    for (const Change& c : step) {
      Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(c.position), c.position + (c.insert ? 0 : c.length));
      m_sci.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(c.bytes.size()), c.bytes.data());
    }
    Send(Sci::SCI_ENDUNDOACTION);
  }

 private:
  // Undoing an insertion deletes its bytes, read before they go: made again, they are
  // inserted. Undoing a deletion inserts bytes: made again, as many are deleted.
  void Undone(long position, int type, long length) {
    if ((type & Sci::SC_MOD_BEFOREINSERT) != 0) {
      m_step.push_back({false, position, length, {}});
    } else if ((type & Sci::SC_MOD_BEFOREDELETE) != 0) {
      std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
      m_sci.SendScintilla(Sci::SCI_GETTEXTRANGE, position, position + length, bytes.data());
      bytes.pop_back();
      m_step.push_back({true, position, length, std::move(bytes)});
    }
  }

  QsciScintillaBase m_sci;
  Step m_step;
  long m_container = 0;  // the token of the container step just undone
};

}  // namespace

Copied CopyWithUndo(void* from, void* to, const TakeBack& takeBack) {
  Copied copied;
  if (from == nullptr || to == nullptr) return copied;
  Worker old(from);
  Worker fresh(to);
  fresh.Send(Sci::SCI_SETCODEPAGE, static_cast<unsigned long>(old.Send(Sci::SCI_GETCODEPAGE)));
  fresh.Send(Sci::SCI_SETEOLMODE, static_cast<unsigned long>(old.Send(Sci::SCI_GETEOLMODE)));
  long savedAfter = -1;
  const std::vector<Step> steps = old.UndoAll(savedAfter, takeBack);
  fresh.Load(old.Text());
  if (savedAfter == 0) fresh.Send(Sci::SCI_SETSAVEPOINT);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    fresh.Make(steps[i]);
    if (static_cast<long>(i + 1) == savedAfter) fresh.Send(Sci::SCI_SETSAVEPOINT);
  }
  copied.ok = true;
  copied.savePointKept = savedAfter >= 0;
  return copied;
}

}  // namespace historycopy
