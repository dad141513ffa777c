/*
 * Lets assistive technologies read, select, scroll and edit the text of a Scintilla widget through
 * Qt's accessible text interfaces. Callers count in characters while the component counts in
 * bytes, so offsets coming in pass through Position and positions going out through Offset. The
 * calls for the text at, before or after an offset find a unit with Around and hand its byte range
 * to Found, which gives both the offsets and the string. No text, caret or selection is kept here:
 * the widget is asked at each call, so the answers follow whatever changed it.
 */
#include "platform/editor/EditorTextInterface.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using Sci = QsciScintillaBase;

class EditorTextInterface : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit EditorTextInterface(QsciScintillaBase* editor)
      : QAccessibleWidget(editor, QAccessible::EditableText), m_editor(editor) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The bases lie at different addresses within the object and the caller gets a bare void*, so
    // each cast must pick the very base asked for; this returned unconverted could point at the
    // wrong part.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.selectableText = true;
    st.multiLine = true;
    if (Send(Sci::SCI_GETREADONLY) != 0)
      st.readOnly = true;
    else
      st.editable = true;
    return st;
  }

  // The selection in the editor, whoever set it.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    const long start = Send(Sci::SCI_GETSELECTIONSTART), end = Send(Sci::SCI_GETSELECTIONEND);
    // An empty selection, or an index other than 0, gives 0 and 0, in step with selectionCount,
    // which reports one selection at most.
    const bool any = selectionIndex == 0 && start != end;
    *startOffset = any ? Offset(start) : 0;
    *endOffset = any ? Offset(end) : 0;
  }
  int selectionCount() const override {
    return Send(Sci::SCI_GETSELECTIONSTART) != Send(Sci::SCI_GETSELECTIONEND) ? 1 : 0;
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    // The selection collapses to the caret, which stays where it is.
    if (selectionIndex == 0) Send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Send(Sci::SCI_GETCURRENTPOS)));
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // The anchor goes to startOffset and the caret to endOffset, so the order of the two decides
    // at which end the caret stands.
    if (selectionIndex == 0)
      Send(Sci::SCI_SETSEL, static_cast<unsigned long>(Position(startOffset)), Position(endOffset));
  }

  int cursorPosition() const override { return Offset(Send(Sci::SCI_GETCURRENTPOS)); }
  void setCursorPosition(int position) override {
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(Position(position)));
  }

  QString text(int startOffset, int endOffset) const override {
    return Bytes(Position(startOffset), Position(endOffset));
  }
  int characterCount() const override { return Offset(Send(Sci::SCI_GETLENGTH)); }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    const auto [start, end] = Around(Position(offset), boundary);
    return Found(start, end, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    const long at = Around(Position(offset), boundary).first;
    if (at <= 0 || boundary == QAccessible::NoBoundary) return Found(0, 0, startOffset, endOffset);
    // Steps one character back over the start of the unit at offset and takes the unit found
    // there. In "ab\ncd" with offset 4 and lines, at is 3, the position before it is 2, and the
    // line around 2 is 0 to 3, "ab\n". The min below keeps the result from running into the unit
    // at offset.
    const auto [start, end] = Around(Send(Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(at)), boundary);
    return Found(start, std::min(end, at), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    const long at = Around(Position(offset), boundary).second;
    const long length = Send(Sci::SCI_GETLENGTH);
    if (at >= length || boundary == QAccessible::NoBoundary) return Found(length, length, startOffset, endOffset);
    // The end of one unit is where the next begins: in "ab\ncd" with offset 0 and lines, at is 3
    // and the line there is 3 to 5, "cd". The max below keeps the result from reaching back before
    // at.
    const auto [start, end] = Around(at, boundary);
    return Found(std::max(start, at), end, startOffset, endOffset);
  }

  QRect characterRect(int offset) const override {
    const long pos = Position(offset);
    const int x = static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, pos));
    const int y = static_cast<int>(Send(Sci::SCI_POINTYFROMPOSITION, 0, pos));
    const long next = Send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(pos));
    // The width is the distance to the next character. At the end of the text there is none, and
    // at the end of a line the next one stands at the left of the line below, which gives a
    // negative width; the max below makes both at least 1.
    const int width = next > pos ? static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, next)) - x : 0;
    const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const int height = static_cast<int>(Send(Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    return QRect(m_editor->viewport()->mapToGlobal(QPoint(x, y)), QSize(std::max(width, 1), height));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = m_editor->viewport()->mapFromGlobal(point);
    // The component answers -1 when no character is near the point, and that is passed on instead
    // of being converted to an offset.
    const long pos = Send(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(local.x()), local.y());
    return pos < 0 ? -1 : Offset(pos);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // The second position is the one the component favours when the range does not fit in the
    // window, so the start goes there.
    Send(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(Position(endIndex)), Position(startIndex));
  }
  // The whole text has one format.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    QByteArray face(64, '\0');
    m_editor->SendScintilla(Sci::SCI_STYLEGETFONT, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                            static_cast<void*>(face.data()));
    // The size comes in hundredths of a point, so 1050 is written as 10.5pt.
    const long hundredths = Send(Sci::SCI_STYLEGETSIZEFRACTIONAL, Sci::STYLE_DEFAULT);
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;")
        .arg(QString::fromUtf8(face.constData()))
        .arg(double(hundredths) / double(Sci::SC_FONT_SIZE_MULTIPLIER));
  }

  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // The bytes must be in the document's own encoding, as the component stores them unconverted.
    const QByteArray bytes = Utf8() ? text.toUtf8() : text.toLatin1();
    // Working on the target range leaves the selection out of the edit. Equal offsets make it an
    // insertion and an empty text makes it a deletion, which is how insertText and deleteText use
    // it.
    Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(Position(startOffset)), Position(endOffset));
    m_editor->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
  }

 private:
  long Send(unsigned int msg, unsigned long w = 0, long l = 0) const { return m_editor->SendScintilla(msg, w, l); }
  bool Utf8() const { return Send(Sci::SCI_GETCODEPAGE) == Sci::SC_CP_UTF8; }
  // Characters before a byte position, and the byte position of a character (-1: the end).
  int Offset(long position) const { return static_cast<int>(Send(Sci::SCI_COUNTCHARACTERS, 0, position)); }
  long Position(int offset) const {
    const long length = Send(Sci::SCI_GETLENGTH);
    if (offset < 0) return length;
    // The component answers 0 when the offset lies past the text, so 0 is believed only for offset
    // 0. In UTF-8 "éa", offset 1 gives position 2, since é takes two bytes, and offset 9 gives 0
    // and so the length, 3.
    const long pos = Send(Sci::SCI_POSITIONRELATIVE, 0, offset);
    return pos > 0 || offset == 0 ? pos : length;
  }

  QString Bytes(long start, long end) const {
    if (end <= start) return {};
    // One byte more than the range, for the zero the component writes after the text; chop takes
    // it off again.
    QByteArray bytes(static_cast<qsizetype>(end - start) + 1, '\0');
    m_editor->SendScintilla(Sci::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return Utf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
  }
  QString Found(long start, long end, int* startOffset, int* endOffset) const {
    *startOffset = Offset(start);
    *endOffset = Offset(end);
    return Bytes(start, end);
  }

  // The character, word, line (sentences and paragraphs too: a map's lines are its units) or
  // whole text holding position.
  std::pair<long, long> Around(long pos, QAccessible::TextBoundaryType boundary) const {
    const long length = Send(Sci::SCI_GETLENGTH);
    switch (boundary) {
      case QAccessible::CharBoundary:
        return {pos, std::min(length, Send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(pos)))};
      case QAccessible::WordBoundary:
        // With 1 only word characters count, so a position that touches no word gives an empty
        // range at itself.
        return {Send(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1),
                Send(Sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(pos), 1)};
      case QAccessible::SentenceBoundary:
      case QAccessible::ParagraphBoundary:
      case QAccessible::LineBoundary: {
        // The range runs to the start of the next line and so holds the line end. For the last
        // line, the start of the line after it is the length of the text.
        const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
        return {Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)),
                Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))};
      }
      case QAccessible::NoBoundary: break;
    }
    return {0, length};
  }

  // Not owned, and Send uses it unchecked, so the widget must be there for as long as the
  // interface is asked anything.
  QsciScintillaBase* m_editor;
};

}  // namespace

QAccessibleInterface* MakeEditorTextInterface(QsciScintillaBase* editor) { return new EditorTextInterface(editor); }

// The class is known only in this file, so the test has to be here; a null iface gives false.
bool IsEditorTextInterface(QAccessibleInterface* iface) { return dynamic_cast<EditorTextInterface*>(iface) != nullptr; }
