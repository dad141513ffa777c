// The parts of the rich-edit control that hold Qt objects, shared by its source files.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/TextPatch.h"
#include "platform/qt/ScintillaWidget.h"

// What belongs to the map rather than to one window on it.
struct CRichEditCtrl::DocState {
  linemodel::LineEnd lineEnd = linemodel::LineEnd::CRLF;
  // Set by SetModify(TRUE) while the text is at its save point.
  bool forcedModified = false;
  // Every control showing the map.
  std::vector<CRichEditCtrl*> views;
  // The whole-text rewrites in the undo history, by the token of their step: the bytes that
  // differ, kept once. An undone one is in the redo part of the history.
  struct Rewrite {
    TextPatch patch;
    bool undone = false;
  };
  std::map<long, Rewrite> rewrites;
  long nextRewrite = 1;
};

struct CRichEditCtrl::Impl {
  // Null once the widget is gone, whoever deleted it.
  QPointer<ScintillaWidget> sci;
  // What ApplyStyles last gave the widget: setting a style again, even to the same values,
  // throws away every width the widget has measured.
  QByteArray appliedStyle;
  CRichEditCtrl::TextChangeHandler onTextChange;
  std::function<void()> onCaretMove;
  // An insertion told before it was made: position and length.
  std::pair<long, long> pendingInsert{0, 0};
};

using SciBase = QsciScintillaBase;

// Silences the change notifications of every window on the map for a bulk edit: each would
// otherwise hand the whole inserted text to the accessibility layer as a string of its own.
class QuietModifications {
 public:
  explicit QuietModifications(const CRichEditCtrl& ctrl) : m_views(ctrl.m_pDoc->views) {
    for (CRichEditCtrl* v : m_views) {
      m_masks.push_back(v->Call(SciBase::SCI_GETMODEVENTMASK));
      v->Call(SciBase::SCI_SETMODEVENTMASK, 0);
    }
  }
  ~QuietModifications() {
    for (std::size_t i = 0; i < m_views.size(); ++i)
      m_views[i]->Call(SciBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(m_masks[i]));
    for (CRichEditCtrl* v : m_views) v->TellWholeChange();
  }
  QuietModifications(const QuietModifications&) = delete;
  QuietModifications& operator=(const QuietModifications&) = delete;

 private:
  std::vector<CRichEditCtrl*> m_views;
  std::vector<long> m_masks;
};
