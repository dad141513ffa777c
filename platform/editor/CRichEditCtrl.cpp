#include "platform/editor/CRichEditCtrl.h"

#include <cstdint>
#include "platform/editor/EditorAccessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>
#include <cstring>

#include "platform/editor/LongLines.h"
#include "platform/editor/Utf8Validity.h"
#include "platform/qt/RichEditImpl.h"

namespace {

int EolMode(linemodel::LineEnd style) {
  switch (style) {
    case linemodel::LineEnd::LF: return SciBase::SC_EOL_LF;
    case linemodel::LineEnd::CR: return SciBase::SC_EOL_CR;
    case linemodel::LineEnd::CRLF: break;
  }
  return SciBase::SC_EOL_CRLF;
}

// Whether every line end of text already is style's, so the text needs no conversion.
bool HasOnlyLineEnds(std::string_view text, linemodel::LineEnd style) {
  const char* p = text.data();
  const char* const end = p + text.size();
  switch (style) {
    case linemodel::LineEnd::LF: return std::memchr(p, '\r', text.size()) == nullptr;
    case linemodel::LineEnd::CR: return std::memchr(p, '\n', text.size()) == nullptr;
    case linemodel::LineEnd::CRLF: break;
  }
  // CR LF: every CR is followed by LF, and every LF follows a CR.
  while (p < end) {
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
    const char* limit = cr != nullptr ? static_cast<const char*>(cr) : end;
    if (std::memchr(p, '\n', static_cast<std::size_t>(limit - p)) != nullptr) return false;
    if (limit == end) return true;
    if (limit + 1 == end || limit[1] != '\n') return false;
    p = limit + 2;
  }
  return true;
}

}  // namespace

CRichEditCtrl::CRichEditCtrl() : m_pImpl(std::make_unique<Impl>()), m_pDoc(std::make_shared<DocState>()) {
  m_cf.cbSize = sizeof(CHARFORMAT);
  m_cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  m_cf.dwEffects = CFE_AUTOCOLOR;
}

CRichEditCtrl::~CRichEditCtrl() {
  LeaveDocument();
  // The widget may have gone with a Qt parent without telling the window.
  if (m_pImpl->sci.isNull()) {
    m_pWidget = nullptr;
    m_bOwnsWidget = false;
  }
}

BOOL CRichEditCtrl::Create(CWnd* pParentWnd) {
  if (!m_pImpl->sci.isNull()) return FALSE;
  QWidget* parent = pParentWnd != nullptr ? pParentWnd->GetWidget() : nullptr;
  auto* sci = new ScintillaWidget(parent);
  LimitEditorAccessibility(sci);
  m_pImpl->sci = sci;
  AttachWidget(sci, true);
  m_pDoc->views.push_back(this);

  ReplaceDocument(false);
  longlines::AttachStyler(*sci, [this] { GiveStyleBytes(); });
  Call(SciBase::SCI_SETCODEPAGE, SciBase::SC_CP_UTF8);
  Call(SciBase::SCI_SETEOLMODE, static_cast<unsigned long>(EolMode(m_pDoc->lineEnd)));
  Call(SciBase::SCI_SETWRAPMODE, SciBase::SC_WRAP_NONE);
  const long margins = Call(SciBase::SCI_GETMARGINS);
  for (long i = 0; i < margins; ++i) Call(SciBase::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(i), 0);
  Call(SciBase::SCI_SETSCROLLWIDTH, 1);
  Call(SciBase::SCI_SETSCROLLWIDTHTRACKING, 1);
  // Scintilla's own menu offers Redo and Delete, which this control has no commands for.
  Call(SciBase::SCI_USEPOPUP, 0);
  AssignPlainTextKeys(*sci);
  ApplyStyles();
  RefreshModificationEvents(sci);
  return TRUE;
}

// The whole text has one format, so style bytes would only cost a byte per character; a map
// with very long lines has them all the same, to keep those lines fast to lay out.
void CRichEditCtrl::ReplaceDocument(bool styled) {
  QsciScintillaBase* sci = m_pImpl->sci.data();
  void* const doc = MakeDocument(styled);
  if (doc == nullptr) return;
  for (CRichEditCtrl* view : m_pDoc->views)
    if (!view->m_pImpl->sci.isNull()) view->m_pImpl->sci->SendScintilla(SciBase::SCI_SETDOCPOINTER, 0UL, doc);
  sci->SendScintilla(SciBase::SCI_RELEASEDOCUMENT, 0UL, doc);
}

void* CRichEditCtrl::MakeDocument(bool styled) const {
  QsciScintillaBase* sci = m_pImpl->sci.data();
  if (sci == nullptr) return nullptr;
  const long options = styled ? SciBase::SC_DOCUMENTOPTION_DEFAULT : SciBase::SC_DOCUMENTOPTION_STYLES_NONE;
  // The new document is a pointer, wider than the long of a message's result on 64-bit
  // Windows: it is made through Scintilla's direct function, whose result is as wide.
  using DirectFunction = std::intptr_t (*)(void*, unsigned int, std::uintptr_t, std::intptr_t);
  const auto direct = reinterpret_cast<DirectFunction>(sci->SendScintillaPtrResult(SciBase::SCI_GETDIRECTFUNCTION));
  void* const self = sci->SendScintillaPtrResult(SciBase::SCI_GETDIRECTPOINTER);
  if (direct == nullptr || self == nullptr) return nullptr;
  return reinterpret_cast<void*>(direct(self, SciBase::SCI_CREATEDOCUMENT, 0, options));
}

long CRichEditCtrl::Call(unsigned int msg, unsigned long wParam, long lParam) const {
  ScintillaWidget* sci = m_pImpl->sci.data();
  return sci != nullptr ? sci->SendScintilla(msg, wParam, lParam) : 0;
}

// ---- the plain-text stream ----

namespace {

// The buffer's size for a text of that size: room for 8 per cent more without the buffer
// growing, which copies it while the old one is still held. Number Brushes adds 3 to 7 per
// cent to a map.
unsigned long LoadRoom(std::size_t size) { return static_cast<unsigned long>(size + size / 12 + 1); }

}  // namespace

void CRichEditCtrl::StreamInBytes(std::string_view bytes) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  const std::size_t longest = longlines::LongLineLength(bytes);
  const bool styled = longest > 0;
  if (styled == ((Call(SciBase::SCI_GETDOCUMENTOPTIONS) & SciBase::SC_DOCUMENTOPTION_STYLES_NONE) != 0))
    ReplaceDocument(styled);
  for (CRichEditCtrl* view : m_pDoc->views)
    if (!view->m_pImpl->sci.isNull()) RefreshModificationEvents(view->m_pImpl->sci.data());
  QuietModifications quiet(*this);
  Call(SciBase::SCI_SETUNDOCOLLECTION, 0);
  Call(SciBase::SCI_CLEARALL);
  TakeTextKind(bytes);
  if (!bytes.empty()) {
    Call(SciBase::SCI_ALLOCATE, LoadRoom(bytes.size()));
    sci->SendScintilla(SciBase::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
  }
  FinishLoad(bytes, longest);
}

void CRichEditCtrl::StreamInPieces(std::size_t size, const TextWriter& read) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) {
    read([](std::string_view) {});
    return;
  }
  std::string copy;  // only when the text needs the other kind of document
  {
    QuietModifications quiet(*this);
    Call(SciBase::SCI_SETUNDOCOLLECTION, 0);
    Call(SciBase::SCI_CLEARALL);
    Call(SciBase::SCI_ALLOCATE, LoadRoom(size));
    read([sci](std::string_view piece) {
      if (!piece.empty())
        sci->SendScintilla(SciBase::SCI_APPENDTEXT, static_cast<uintptr_t>(piece.size()), piece.data());
    });
    const std::string_view bytes = GetBufferView();
    const std::size_t longest = longlines::LongLineLength(bytes);
    if ((longest > 0) != ((Call(SciBase::SCI_GETDOCUMENTOPTIONS) & SciBase::SC_DOCUMENTOPTION_STYLES_NONE) != 0)) {
      TakeTextKind(bytes);
      FinishLoad(bytes, longest);
      return;
    }
    copy.assign(bytes);
    Call(SciBase::SCI_CLEARALL);
  }
  StreamInBytes(copy);
}

void CRichEditCtrl::TakeTextKind(std::string_view bytes) {
  m_pDoc->lineEnd = linemodel::DetectLineEnd(bytes);
  m_pDoc->forcedModified = false;
  Call(SciBase::SCI_SETCODEPAGE, IsValidUtf8(bytes) ? static_cast<unsigned long>(SciBase::SC_CP_UTF8) : 0UL);
  Call(SciBase::SCI_SETEOLMODE, static_cast<unsigned long>(EolMode(m_pDoc->lineEnd)));
}

void CRichEditCtrl::FinishLoad(std::string_view bytes, std::size_t longest) {
  for (CRichEditCtrl* view : m_pDoc->views)
    view->Call(SciBase::SCI_SETPOSITIONCACHE, longlines::PositionCacheSize(longest));
  longlines::StyleLoadedText(*m_pImpl->sci, bytes);
  Call(SciBase::SCI_EMPTYUNDOBUFFER);
  m_pDoc->rewrites.clear();
  Call(SciBase::SCI_SETUNDOCOLLECTION, 1);
  Call(SciBase::SCI_SETSAVEPOINT);
  Call(SciBase::SCI_SETSCROLLWIDTH, 1);
  ShowStart();
}

// The caret at the start of a text just loaded and the start in view, without the scroll to
// the caret that would lay the first line out at once, before the view's font is set: a
// whole layout of a long line for nothing. (The column the caret keeps for Up and Down is a
// fresh widget's, the first.)
void CRichEditCtrl::ShowStart() {
  Call(SciBase::SCI_SETEMPTYSELECTION, 0);
  Call(SciBase::SCI_SETFIRSTVISIBLELINE, 0);
  Call(SciBase::SCI_SETXOFFSET, 0);
}

std::string CRichEditCtrl::StreamOutBytes() const { return std::string(GetBufferView()); }

std::string_view CRichEditCtrl::GetBufferView() const {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return {};
  const long length = Call(SciBase::SCI_GETLENGTH);
  if (length <= 0) return {};
  const auto* p = static_cast<const char*>(sci->SendScintillaPtrResult(SciBase::SCI_GETCHARACTERPOINTER));
  return p != nullptr ? std::string_view(p, static_cast<std::size_t>(length)) : std::string_view();
}

long CRichEditCtrl::GetTextLength() const { return Call(SciBase::SCI_GETLENGTH); }

linemodel::LineEnd CRichEditCtrl::GetLineEndStyle() const { return m_pDoc->lineEnd; }

UINT CRichEditCtrl::GetCodePage() const {
  return Call(SciBase::SCI_GETCODEPAGE) == SciBase::SC_CP_UTF8 ? CP_UTF8 : CP_SINGLEBYTE;
}

// ---- lines ----

int CRichEditCtrl::GetLineCount() const { return std::max(1, static_cast<int>(Call(SciBase::SCI_GETLINECOUNT))); }

int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (lpszBuffer == nullptr || nMaxLength <= 0) return 0;
  const int count = GetLineCount();
  if (nIndex < 0 || nIndex >= count) {
    lpszBuffer[0] = '\0';
    return 0;
  }
  const long begin = Call(SciBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(nIndex));
  const long end = Call(SciBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(nIndex));
  const std::string_view text = GetBufferView();
  const std::size_t max = static_cast<std::size_t>(nMaxLength);
  std::size_t n = std::min(static_cast<std::size_t>(end - begin), max);
  std::memcpy(lpszBuffer, text.data() + begin, n);
  if (nIndex + 1 < count) {
    static constexpr char kCrLf[] = "\r\n";
    const std::size_t m = std::min<std::size_t>(2, max - n);
    std::memcpy(lpszBuffer + n, kCrLf, m);
    n += m;
  }
  if (n < max) lpszBuffer[n] = '\0';
  return static_cast<int>(n);
}

long CRichEditCtrl::LineIndex(int nLine) const {
  if (nLine < 0)
    nLine = static_cast<int>(
        Call(SciBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(Call(SciBase::SCI_GETCURRENTPOS))));
  if (nLine >= GetLineCount()) return -1;
  return Call(SciBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(nLine));
}

int CRichEditCtrl::LineFromChar(long nIndex) const {
  if (nIndex < 0) nIndex = Call(SciBase::SCI_GETSELECTIONSTART);
  nIndex = std::min(nIndex, GetTextLength());
  return static_cast<int>(Call(SciBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(nIndex)));
}

// ---- replacing text ----

BOOL CRichEditCtrl::SetWindowText(LPCTSTR lpszString) {
  if (m_pImpl->sci.isNull()) return FALSE;
  ReplaceAllText(lpszString != nullptr ? std::string_view(lpszString) : std::string_view());
  return TRUE;
}

void CRichEditCtrl::GetWindowText(std::string& rString) const { rString = StreamOutBytes(); }

void CRichEditCtrl::ReplaceAllText(std::string_view bytes) {
  if (m_pImpl->sci.isNull()) return;
  std::string joined;
  std::string_view text = bytes;
  if (!HasOnlyLineEnds(bytes, m_pDoc->lineEnd)) {
    joined = linemodel::JoinLines(bytes, m_pDoc->lineEnd);
    text = joined;
  }
  RewriteText([text](const std::function<void(std::string_view)>& put) { put(text); });
}

void CRichEditCtrl::ReplaceSel(std::string_view bytes) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  long start = 0, end = 0;
  GetSel(start, end);
  Call(SciBase::SCI_BEGINUNDOACTION);
  Call(SciBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
  sci->SendScintilla(SciBase::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()),
                     bytes.empty() ? "" : bytes.data());
  Call(SciBase::SCI_ENDUNDOACTION);
  Call(SciBase::SCI_GOTOPOS, static_cast<unsigned long>(start + static_cast<long>(bytes.size())));
}

std::string CRichEditCtrl::GetSelText() const {
  long start = 0, end = 0;
  GetSel(start, end);
  return std::string(GetBufferView().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// ---- selection ----

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  if (nStartChar < 0) {
    // Nothing selected; the caret stays where it is.
    Call(SciBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Call(SciBase::SCI_GETCURRENTPOS)));
    return;
  }
  const long length = GetTextLength();
  if (nEndChar < 0 || nEndChar > length) nEndChar = length;
  nStartChar = std::min(nStartChar, length);
  const bool all = nStartChar == 0 && nEndChar == length;
  // A selection put back as it was before everything was selected (as restyling does) is
  // where it was on screen: scrolling to it would only lay its line out again.
  bool restored = m_selBeforeAll.cpMin == nStartChar && m_selBeforeAll.cpMax == nEndChar;
  if (restored) {
    // Still on the lines shown (no wrap: a line is one row).
    const long line = Call(SciBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(nEndChar));
    const long first = Call(SciBase::SCI_GETFIRSTVISIBLELINE);
    restored = line >= first && line < first + Call(SciBase::SCI_LINESONSCREEN);
  }
  if (all) {
    GetSel(m_selBeforeAll);
  } else {
    m_selBeforeAll = {-1, -1};
  }
  SelectQuietly(nStartChar, nEndChar);
  // Selecting everything does not scroll.
  if (!all && !restored) Call(SciBase::SCI_SCROLLCARET);
}

// SCI_SETSEL and its kin hand every non-empty selection to the X11 primary selection at
// once, copying the selected bytes and converting them to UTF-16: a selection the program
// makes (a hit, a range restored, everything) would replace what the user last selected
// elsewhere, and a whole-map selection would cost a copy of the map. Setting the range
// directly offers nothing; selections made with the mouse or the keys still are offered.
// The widget's announcement to assistive technologies goes with that offer, so it is
// made here.
void CRichEditCtrl::SelectQuietly(long anchor, long caret) {
  AnnounceSelection(m_pImpl->sci.data());
  if (Call(SciBase::SCI_GETSELECTIONS) != 1 || Call(SciBase::SCI_GETSELECTIONMODE) != SciBase::SC_SEL_STREAM)
    Call(SciBase::SCI_CLEARSELECTIONS);
  Call(SciBase::SCI_SETSELECTION, static_cast<unsigned long>(caret), anchor);
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) { SetSel(cr.cpMin, cr.cpMax); }

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  nStartChar = Call(SciBase::SCI_GETSELECTIONSTART);
  nEndChar = Call(SciBase::SCI_GETSELECTIONEND);
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const {
  long start = 0, end = 0;
  GetSel(start, end);
  cr.cpMin = static_cast<LONG>(start);
  cr.cpMax = static_cast<LONG>(end);
}

bool CRichEditCtrl::HasSelection() const {
  return Call(SciBase::SCI_GETSELECTIONSTART) != Call(SciBase::SCI_GETSELECTIONEND);
}

void CRichEditCtrl::SelectAll() { SetSel(0, -1); }

// ---- modified flag ----

BOOL CRichEditCtrl::GetModify() const { return Call(SciBase::SCI_GETMODIFY) != 0 || m_pDoc->forcedModified; }

void CRichEditCtrl::SetModify(BOOL bModified) {
  if (bModified) {
    if (Call(SciBase::SCI_GETMODIFY) == 0) m_pDoc->forcedModified = true;
  } else {
    Call(SciBase::SCI_SETSAVEPOINT);
    m_pDoc->forcedModified = false;
  }
}

// ---- editing commands ----

void CRichEditCtrl::SetWordWrap(bool bWrap) {
  Call(SciBase::SCI_SETWRAPMODE, bWrap ? SciBase::SC_WRAP_WORD : SciBase::SC_WRAP_NONE);
}

BOOL CRichEditCtrl::CanUndo() const { return Call(SciBase::SCI_CANUNDO) != 0; }
void CRichEditCtrl::Cut() { Call(SciBase::SCI_CUT); }
void CRichEditCtrl::Copy() { Call(SciBase::SCI_COPY); }

void CRichEditCtrl::Paste() {
  if (!CanPaste()) return;
  StyleBeforePaste();
  Call(SciBase::SCI_PASTE);
}

BOOL CRichEditCtrl::CanPaste() const {
  if (m_pImpl->sci.isNull()) return FALSE;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText() && Call(SciBase::SCI_CANPASTE) != 0;
}

// ---- a second window on one map ----

void* CRichEditCtrl::GetDocPointer() const {
  ScintillaWidget* sci = m_pImpl->sci.data();
  return sci != nullptr ? sci->SendScintillaPtrResult(SciBase::SCI_GETDOCPOINTER) : nullptr;
}

void CRichEditCtrl::ShareDocument(CRichEditCtrl& other) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  void* doc = other.GetDocPointer();
  if (&other == this || sci == nullptr || doc == nullptr) return;
  // Scintilla counts the references: the document lives while any window shows it.
  sci->SendScintilla(SciBase::SCI_SETDOCPOINTER, 0UL, doc);
  LeaveDocument();
  m_pDoc = other.m_pDoc;
  m_pDoc->views.push_back(this);
  Call(SciBase::SCI_SETPOSITIONCACHE, static_cast<unsigned long>(other.Call(SciBase::SCI_GETPOSITIONCACHE)));
  RefreshModificationEvents(sci);
  m_cf = other.m_cf;
  m_crBackground = other.m_crBackground;
  m_bSysBackground = other.m_bSysBackground;
  ApplyStyles();
  TellWholeChange();
}

void CRichEditCtrl::LeaveDocument() {
  auto& views = m_pDoc->views;
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

// ---- messages ----

LRESULT CRichEditCtrl::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_GETLINECOUNT: return GetLineCount();
    case EM_GETMODIFY: return GetModify();
    case EM_SETMODIFY: SetModify(wParam != 0); return 0;
    case EM_EXGETSEL:
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) GetSel(*cr);
      return 0;
    case EM_EXSETSEL:
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) SetSel(*cr);
      return Call(SciBase::SCI_GETSELECTIONEND);
    case EM_SETBKGNDCOLOR: return static_cast<LRESULT>(SetBackgroundColor(wParam != 0, static_cast<COLORREF>(lParam)));
    default: break;
  }
  return CWnd::SendMessage(message, wParam, lParam);
}
