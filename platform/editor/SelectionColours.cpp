#include "platform/editor/SelectionColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Text reads well from this ratio on; a selection stands apart from its surroundings from
// the lower one on.
constexpr double kReadable = 4.5;
constexpr double kDistinct = 1.5;

double Channel(BYTE value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF cr) {
  return 0.2126 * Channel(GetRValue(cr)) + 0.7152 * Channel(GetGValue(cr)) + 0.0722 * Channel(GetBValue(cr));
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SelectionColours ChooseSelectionColours(COLORREF text, COLORREF background, COLORREF highlight,
                                        COLORREF highlightedText) {
  const SelectionColours candidates[] = {{highlightedText, highlight}, {background, text}};
  for (const SelectionColours& c : candidates) {
    if (ContrastRatio(c.fore, c.back) >= kReadable && ContrastRatio(c.back, background) >= kDistinct) return c;
  }
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  return ContrastRatio(white, background) >= ContrastRatio(black, background) ? SelectionColours{black, white}
                                                                              : SelectionColours{white, black};
}
