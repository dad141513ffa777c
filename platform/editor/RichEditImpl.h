// The parts of the rich-edit control that hold Qt objects, shared by its source files.
#pragma once

#include <QPointer>

#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/ScintillaWidget.h"

// What belongs to the map rather than to one window on it.
struct CRichEditCtrl::DocState {
  linemodel::LineEnd lineEnd = linemodel::LineEnd::CRLF;
  // Set by SetModify(TRUE) while the text is at its save point.
  bool forcedModified = false;
};

struct CRichEditCtrl::Impl {
  // Null once the widget is gone, whoever deleted it.
  QPointer<ScintillaWidget> sci;
};

using SciBase = QsciScintillaBase;
