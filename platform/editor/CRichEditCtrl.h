// The rich-edit control: a byte buffer editor for one map's text.
// Positions are byte offsets into the buffer; line ends are CR LF, LF or CR.
// Defined in: platform/editor/CRichEditCtrl.cpp (creation, lines, selection, text,
// streams, the modified flag), platform/editor/EditorNotifications.cpp (change and caret
// notices), platform/editor/EditorStyleBytes.cpp (style bytes for a long line made by an
// edit), platform/editor/EditorFormat.cpp (character format, background colour, styles),
// platform/editor/EditorSearch.cpp (finding bytes), platform/editor/EditorRewrite.cpp
// (whole-text replaces, undo and redo).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/LineModel.h"
#include "platform/window/CWnd.h"

// Messages of the rich-edit control the program sends.
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_EXGETSEL = 0x0434;
constexpr UINT EM_EXSETSEL = 0x0437;
constexpr UINT EM_SETBKGNDCOLOR = 0x0443;

// Code pages of the buffer.
constexpr UINT CP_SINGLEBYTE = 0;
constexpr UINT CP_UTF8 = 65001;

class ByteSearch;
class TextPatch;

class CRichEditCtrl : public CWnd {
 public:
  CRichEditCtrl();
  ~CRichEditCtrl() override;

  // Makes the editing widget, a child of pParentWnd's widget when given. TRUE on success.
  BOOL Create(CWnd* pParentWnd = nullptr);

  // The plain-text stream. StreamInBytes replaces the text with no undo history, sets the
  // save point and takes the map's line-end style from the bytes.
  void StreamInBytes(std::string_view bytes);
  // The same for a text of about size bytes that read hands over in pieces: they go straight
  // into the editor's buffer, and no other copy of the text is held but where a long line
  // needs the document of the other kind.
  using TextWriter = std::function<void(const std::function<void(std::string_view)>& put)>;
  void StreamInPieces(std::size_t size, const TextWriter& read);
  std::string StreamOutBytes() const;
  // The buffer's bytes without a copy; valid until the text changes.
  std::string_view GetBufferView() const;
  long GetTextLength() const;
  // Bytes [nStart, nEnd) and the byte at nPos (0 outside the text), read without moving
  // the buffer's gap: cheap next to an edit in the middle of a large map.
  std::string GetTextRange(long nStart, long nEnd) const;
  char GetByteAt(long nPos) const;

  // The map's line-end style: the end of lines typed with Enter and of text replaced whole,
  // as StreamInBytes detected it.
  linemodel::LineEnd GetLineEndStyle() const;
  // CP_UTF8 when the loaded bytes were valid UTF-8, else CP_SINGLEBYTE (shown as Latin-1).
  UINT GetCodePage() const;

  // Lines. At least one; text ending in a line end has an empty last line.
  int GetLineCount() const;
  // The line read the map tools rely on (tests read lines through it as a tool would).
  // Line nIndex with CR LF unless it is the last line, at most nMaxLength bytes copied; a
  // terminating zero follows when there is room. Returns the bytes copied, 0 past the end.
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  // Offset of line nLine's first byte (-1: the caret's line); -1 when there is no such line.
  long LineIndex(int nLine = -1) const;
  // The line holding offset nIndex (-1: the selection start's line); tests use it to see
  // which line a Go To or a find put the caret on.
  int LineFromChar(long nIndex = -1) const;

  // Replaces the whole text as one undoable edit; line ends become the map's style. Marks
  // the map modified when the text changed; identical text changes nothing.
  BOOL SetWindowText(LPCTSTR lpszString) override;
  void GetWindowText(std::string& rString) const override;
  using CWnd::GetWindowText;
  void ReplaceAllText(std::string_view bytes);
  // The same for a new text that write hands to put in consecutive pieces, its line ends as
  // they come; the pieces may be made from GetBufferView, which stays valid meanwhile. Only
  // the bytes that differ are changed, and only they are kept for undo and redo: a step of
  // the history of its own, between the edits before and after it.
  void RewriteText(const TextWriter& write);
  // Replaces the selection by bytes as one undoable edit.
  void ReplaceSel(std::string_view bytes);
  std::string GetSelText() const;

  // Selection. SetSel: (0, 0) caret at start; end -1 reaches the end; start -1 selects
  // nothing. GetSel gives start <= end. A selection set here (or by a find) is not offered
  // as the X11 primary selection; one the user makes with the mouse or the keys is.
  void SetSel(long nStartChar, long nEndChar);
  void SetSel(CHARRANGE& cr);
  void GetSel(long& nStartChar, long& nEndChar) const;
  void GetSel(CHARRANGE& cr) const;
  bool HasSelection() const;
  void SelectAll();

  // Searches from the selection's end to the end of the text (forward) or from its start
  // to the beginning (backward). Whole word: a hit followed by a letter or digit, or a hit
  // starting with one that follows a letter or digit, does not count. A hit is selected
  // and shown; FALSE leaves the selection alone.
  BOOL FindAndSelect(std::string_view text, BOOL bMatchCase, BOOL bWholeWord, bool forward = true);
  // The first hit in [nFrom, nTo) (nFrom < nTo) or the last in [nTo, nFrom) (nFrom > nTo);
  // -1 when none; *pnEnd gets the hit's end. The selection is left alone.
  long FindBytes(std::string_view text, BOOL bMatchCase, BOOL bWholeWord, long nFrom, long nTo,
                 long* pnEnd = nullptr) const;
  // Replaces every hit by replacement as one undoable edit; returns the number replaced.
  int ReplaceAll(std::string_view text, std::string_view replacement, BOOL bMatchCase, BOOL bWholeWord);
  // Brings [nStart, nEnd) into view, centring its line when it was off screen.
  void ShowRange(long nStart, long nEnd);

  // The modified flag: the save point, plus a bit for an explicit SetModify(TRUE).
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);

  // One format for the whole text; only the masked members change.
  BOOL SetDefaultCharFormat(CHARFORMAT& cf);
  BOOL SetSelectionCharFormat(CHARFORMAT& cf);
  // Reads back the default format; tests use it to see what Options applied.
  DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
  // The background of the text; returns the previous colour.
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);

  void SetWordWrap(bool bWrap);

  BOOL CanUndo() const;
  void Undo();
  // The step Undo took back, done again (no command offers it; tests and benchmarks use it).
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  // TRUE while the clipboard holds text and the control takes it.
  BOOL CanPaste() const;

  // A second window on the same map: this control shows and edits other's text.
  void* GetDocPointer() const;
  void ShareDocument(CRichEditCtrl& other);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

  // Told of each change of the text: bytes inserted at position or about to be deleted
  // from it, or, with position -1 and no bytes, a change of the whole text at once.
  using TextChangeHandler = std::function<void(long position, std::string_view bytes, bool inserted)>;
  void SetTextChangeHandler(TextChangeHandler handler);
  // Told after the caret or the selection moved, the text changed or the editor got the focus.
  void SetCaretMoveHandler(std::function<void()> handler);
  // Tells the handler of an insertion not told yet; call before reading the whole text.
  void TellPendingInsertion();

 private:
  struct DocState;
  struct Impl;

  friend class QuietModifications;

  long Call(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;
  void LeaveDocument();
  void TellWholeChange();
  // Undoes or redoes one step of the history, a rewrite's included.
  void StepHistory(bool undo);
  // Applies a rewrite's patch (forward) or takes it back, outside the undo history; returns
  // the start of the first change and the end of the last.
  std::pair<long, long> ApplyPatch(const TextPatch& patch, bool forward);
  // Gives every window on the map a new empty document, with style bytes or without.
  void ReplaceDocument(bool styled);
  // A new empty document, with one reference held by the caller; null on failure.
  void* MakeDocument(bool styled) const;
  // A map without style bytes that got a long line (or, with longest, is about to get one that
  // long): every window gets a document with them, holding the same text and undo steps,
  // each window's selection and scroll kept.
  void GiveStyleBytes(std::size_t longest = 0);
  // Gives the style bytes before a paste that would make a long line, which the paste
  // would lay out whole from no kept widths.
  void StyleBeforePaste();
  // Selects [anchor, caret) in one step without offering it as the primary selection.
  void SelectQuietly(long anchor, long caret);
  void ShowStart();
  // A loaded text's line-end style and code page, from its bytes.
  void TakeTextKind(std::string_view bytes);
  // The rest of a load once the text is in the buffer: its styles and a fresh history.
  void FinishLoad(std::string_view bytes, std::size_t longest);
  void ApplyStyles();
  bool IsWordByteAt(long pos, bool before) const;
  bool IsWholeWordHit(long start, long length) const;
  ByteSearch SearchFor(std::string_view text, BOOL bMatchCase) const;
  long FindWith(const ByteSearch& search, BOOL bWholeWord, long nFrom, long nTo, long* pnEnd) const;

  std::unique_ptr<Impl> m_pImpl;
  std::shared_ptr<DocState> m_pDoc;
  CHARFORMAT m_cf{};
  // The selection before the last SetSel of everything; {-1, -1} once another is set.
  CHARRANGE m_selBeforeAll{-1, -1};
  COLORREF m_crBackground = 0x00FFFFFF;
  bool m_bSysBackground = true;
};
