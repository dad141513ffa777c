// The rich-edit control's whole-text replaces and its undo and redo. A replace changes only
// the bytes that differ, outside the component's undo history, and puts a step of its own
// into that history: undoing the step takes the patch back, redoing it applies it again, so
// the history holds the changed bytes once instead of the old and the new text.
#include "platform/editor/CRichEditCtrl.h"

#include <cstring>
#include <vector>

#include "platform/editor/LongLines.h"
#include "platform/editor/TextPatch.h"
#include "platform/qt/RichEditImpl.h"

namespace {

// Edits closer than this are made as one replace of the stretch that holds them: each
// replace costs about as much as copying this many bytes.
constexpr std::size_t kJoinGap = 128;
// A joined stretch ends once its new text is this long, so that it stays small.
constexpr std::size_t kStretchBytes = std::size_t(1) << 20;

}  // namespace

void CRichEditCtrl::RewriteText(const TextWriter& write) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  TextPatchBuilder builder(GetBufferView());
  write([&builder](std::string_view piece) { builder.Put(piece); });
  TextPatch patch = builder.Finish();
  if (patch.Empty()) return;
  const bool styled = longlines::IsFullyStyled(*sci);
  QuietModifications quiet(*this);
  // The new step ends the redo part of the history, and the rewrites undone with it.
  auto& rewrites = m_pDoc->rewrites;
  for (auto it = rewrites.begin(); it != rewrites.end();) it = it->second.undone ? rewrites.erase(it) : std::next(it);
  const long end = ApplyPatch(patch, true).second;
  const long token = m_pDoc->nextRewrite++;
  rewrites.emplace(token, DocState::Rewrite{std::move(patch), false});
  Call(SciBase::SCI_ADDUNDOACTION, static_cast<unsigned long>(token), 0L);
  longlines::StyleAfterEdit(*sci, end, styled);
  Call(SciBase::SCI_GOTOPOS, 0);
}

std::pair<long, long> CRichEditCtrl::ApplyPatch(const TextPatch& patch, bool forward) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  const long length = GetTextLength();
  if (forward && patch.Growth() > 0)
    Call(SciBase::SCI_ALLOCATE, static_cast<unsigned long>(length + patch.Growth() + 1));
  Call(SciBase::SCI_SETUNDOCOLLECTION, 0);
  auto from = [forward](const TextPatch::Edit& e) { return forward ? e.oldBytes : e.newBytes; };
  auto to = [forward](const TextPatch::Edit& e) { return forward ? e.newBytes : e.oldBytes; };
  // Taken back, the edits before one are old text again, so it stands at its old position;
  // applied, it stands after the growth of those before it.
  long long shift = 0;
  long first = -1, last = 0;
  std::vector<TextPatch::Edit> stretch;
  std::size_t stretchBytes = 0;
  std::string joined;
  char small[256];
  auto replaceStretch = [&]() {
    if (stretch.empty()) return;
    const long start = static_cast<long>(static_cast<long long>(stretch.front().oldPos) + shift);
    std::size_t span = 0;  // the stretch's length in the text as it stands
    for (std::size_t i = 0; i < stretch.size(); ++i) {
      if (i > 0) span += stretch[i].oldPos - (stretch[i - 1].oldPos + stretch[i - 1].oldBytes.size());
      span += from(stretch[i]).size();
    }
    std::string_view replacement = to(stretch.front());
    if (stretch.size() > 1) {
      const std::string current = GetTextRange(start, start + static_cast<long>(span));
      joined.clear();
      std::size_t at = 0;
      for (std::size_t i = 0; i < stretch.size(); ++i) {
        if (i > 0) {
          const std::size_t gap = stretch[i].oldPos - (stretch[i - 1].oldPos + stretch[i - 1].oldBytes.size());
          joined.append(current, at, gap);
          at += gap;
        }
        joined.append(to(stretch[i]));
        at += from(stretch[i]).size();
      }
      replacement = joined;
    }
    if (span == 0 && replacement.size() < sizeof(small) &&
        std::memchr(replacement.data(), 0, replacement.size()) == nullptr) {
      // A short insertion, the common edit, by the cheapest message.
      std::memcpy(small, replacement.data(), replacement.size());
      small[replacement.size()] = '\0';
      sci->SendScintilla(SciBase::SCI_INSERTTEXT, static_cast<uintptr_t>(start), static_cast<const char*>(small));
    } else if (replacement.empty()) {
      Call(SciBase::SCI_DELETERANGE, static_cast<unsigned long>(start), static_cast<long>(span));
    } else {
      Call(SciBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start + static_cast<long>(span));
      sci->SendScintilla(SciBase::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()),
                         replacement.empty() ? "" : replacement.data());
    }
    if (first < 0) first = start;
    last = start + static_cast<long>(replacement.size());
    if (forward) shift += static_cast<long long>(replacement.size()) - static_cast<long long>(span);
    stretch.clear();
    stretchBytes = 0;
  };
  TextPatch::Reader reader(patch);
  TextPatch::Edit edit;
  while (reader.Next(edit)) {
    if (!stretch.empty()) {
      const std::size_t gap = edit.oldPos - (stretch.back().oldPos + stretch.back().oldBytes.size());
      if (gap >= kJoinGap || stretchBytes >= kStretchBytes) replaceStretch();
      stretchBytes += gap;
    }
    stretch.push_back(edit);
    stretchBytes += to(edit).size();
  }
  replaceStretch();
  Call(SciBase::SCI_SETUNDOCOLLECTION, 1);
  return {std::max(first, 0L), last};
}

void CRichEditCtrl::Undo() { StepHistory(true); }

void CRichEditCtrl::Redo() { StepHistory(false); }

void CRichEditCtrl::StepHistory(bool undo) {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  const bool styled = longlines::IsFullyStyled(*sci);
  QuietModifications quiet(*this);  // undoing a whole-text replace is a bulk edit too
  // A rewrite's step is the component's container action: the notice of it, the only one
  // let through meanwhile, names the rewrite. Its text is changed once the step is done,
  // since the component changes no text while it undoes.
  long token = 0;
  const auto connection = QObject::connect(sci, &SciBase::SCN_MODIFIED, sci,
                                           [&token](int, int type, const char*, int, int, int, int, int, int t, int) {
                                             if ((type & SciBase::SC_MOD_CONTAINER) != 0) token = t;
                                           });
  Call(SciBase::SCI_SETMODEVENTMASK, SciBase::SC_MOD_CONTAINER);
  Call(undo ? SciBase::SCI_UNDO : SciBase::SCI_REDO);
  Call(SciBase::SCI_SETMODEVENTMASK, 0);
  QObject::disconnect(connection);
  const auto found = m_pDoc->rewrites.find(token);
  if (found == m_pDoc->rewrites.end()) {
    longlines::StyleAfterEdit(*sci, Call(SciBase::SCI_GETCURRENTPOS), styled);
    return;
  }
  const auto [first, last] = ApplyPatch(found->second.patch, !undo);
  found->second.undone = undo;
  // Styled before the caret moves: the move lays the line out, once, with its new styles.
  longlines::StyleAfterEdit(*sci, last, styled);
  Call(SciBase::SCI_GOTOPOS, static_cast<unsigned long>(first));
}
