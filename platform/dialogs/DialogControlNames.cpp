/*
 * Works out accessible names from the template records alone and writes each to the widget with
 * the same index. A control without a text of its own is matched to a label by comparing
 * rectangles in dialog units: first on its row, then above it, then the group around it. Group
 * boxes and pictures get no name here.
 */
#include "platform/dialogs/DialogControlNames.h"

#include <QWidget>
#include <string>

#include "platform/qt/QtText.h"
#include "platform/resources/ResourceRecords.h"

namespace {

bool HasOwnText(const DlgItemRecord& item) {
  return item.kind == DlgItemKind::PushButton || item.kind == DlgItemKind::CheckBox;
}

// Static texts and check boxes are what the eye reads as a control's label.
bool CanLabel(const DlgItemRecord& item) {
  return (item.kind == DlgItemKind::Label || item.kind == DlgItemKind::CheckBox) && item.text && *item.text;
}

// "&Save" gives "Save" and "A && B" gives "A & B", as the character after an ampersand is copied
// unread. An ampersand at the very end stays, and null gives an empty text.
std::string WithoutMnemonics(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '&' && p[1] != '\0') ++p;
    out += *p;
  }
  return out;
}

// The nearest label that ends left of the control and shares some of its height.
const DlgItemRecord* RowLabel(std::span<const DlgItemRecord> items, const DlgItemRecord& c) {
  const DlgItemRecord* best = nullptr;
  for (const DlgItemRecord& l : items) {
    if (&l == &c || !CanLabel(l)) continue;
    // Touching edges do not count: a label at y 10 with height 8 does not share a row with a
    // control at y 18.
    bool sameRow = l.y < c.y + c.cy && c.y < l.y + l.cy;
    if (!sameRow || l.x + l.cx > c.x) continue;
    if (best == nullptr || l.x + l.cx > best->x + best->cx) best = &l;
  }
  return best;
}

// The nearest label just above the control, overlapping it sideways.
const DlgItemRecord* LabelAbove(std::span<const DlgItemRecord> items, const DlgItemRecord& c) {
  constexpr int kMaxGap = 8;  // dialog units
  const DlgItemRecord* best = nullptr;
  for (const DlgItemRecord& l : items) {
    if (&l == &c || !CanLabel(l)) continue;
    bool overlaps = l.x < c.x + c.cx && c.x < l.x + l.cx;
    int bottom = l.y + l.cy;
    // With a label ending at 20, a control at 26 is near enough (gap 6), one at 29 is not (gap 9).
    if (!overlaps || bottom > c.y || c.y - bottom > kMaxGap) continue;
    if (best == nullptr || bottom > best->y + best->cy) best = &l;
  }
  return best;
}

// The group must hold the whole control. Of nested groups the one with the smallest area wins, so
// the inner title is used rather than the outer.
const DlgItemRecord* EnclosingGroup(std::span<const DlgItemRecord> items, const DlgItemRecord& c) {
  const DlgItemRecord* best = nullptr;
  for (const DlgItemRecord& g : items) {
    if (g.kind != DlgItemKind::GroupBox || !g.text || !*g.text) continue;
    bool inside = g.x <= c.x && g.y <= c.y && c.x + c.cx <= g.x + g.cx && c.y + c.cy <= g.y + g.cy;
    if (inside && (best == nullptr || g.cx * g.cy < best->cx * best->cy)) best = &g;
  }
  return best;
}

// A button or check box with no text returns an empty name at once and does not borrow a nearby
// label.
std::string ControlLabel(std::span<const DlgItemRecord> items, std::size_t index) {
  const DlgItemRecord& c = items[index];
  if (HasOwnText(c)) return WithoutMnemonics(c.text);
  if (const DlgItemRecord* l = RowLabel(items, c)) return WithoutMnemonics(l->text);
  if (const DlgItemRecord* l = LabelAbove(items, c)) return WithoutMnemonics(l->text);
  if (const DlgItemRecord* g = EnclosingGroup(items, c)) return WithoutMnemonics(g->text);
  return {};
}

}  // namespace

void AfxNameDialogControls(std::span<const DlgItemRecord> items, const std::vector<QWidget*>& widgets) {
  for (std::size_t i = 0; i < items.size() && i < widgets.size(); ++i) {
    const DlgItemRecord& c = items[i];
    if (c.kind == DlgItemKind::GroupBox || widgets[i] == nullptr) continue;
    if (c.kind == DlgItemKind::Label) {
      if (c.text && *c.text) widgets[i]->setAccessibleName(FromUtf8Text(WithoutMnemonics(c.text)));
      continue;
    }
    if (c.kind == DlgItemKind::Picture) continue;
    std::string name = ControlLabel(items, i);
    bool shared = false;
    // Texts are compared without mnemonics, so "&Browse" and "B&rowse" count as shared. If their
    // rows are labelled "Map" and "Font", they become "Browse (Map)" and "Browse (Font)"; one
    // without a row label keeps the plain name.
    for (std::size_t j = 0; j < items.size(); ++j)
      if (j != i && HasOwnText(c) && HasOwnText(items[j]) && WithoutMnemonics(items[j].text) == name) shared = true;
    if (shared) {
      if (const DlgItemRecord* row = RowLabel(items, c)) {
        std::string rowText = WithoutMnemonics(row->text);
        widgets[i]->setAccessibleDescription(FromUtf8Text(rowText));
        name += " (" + rowText + ")";
      }
    }
    widgets[i]->setAccessibleName(FromUtf8Text(name));
  }
}
