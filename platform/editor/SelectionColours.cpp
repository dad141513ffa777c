/*
 * Tries pairs of text and background colours in a fixed order and returns the first that passes
 * every contrast test, with one last pair returned untested. The tests rest on ContrastRatio,
 * which compares the luminances of two colours; nothing is kept between calls.
 */
#include "platform/editor/SelectionColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Text reads well from this ratio on; a selection stands apart from its surroundings from
// the lower one on.
constexpr double kReadable = 4.5;
constexpr double kDistinct = 1.5;

// Undoes the sRGB curve, since luminance is a weighted sum of linear light.
double Channel(BYTE value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF cr) {
  return 0.2126 * Channel(GetRValue(cr)) + 0.7152 * Channel(GetGValue(cr)) + 0.0722 * Channel(GetBValue(cr));
}

// The colour part of the way from c to white.
COLORREF Tint(COLORREF c, double part) {
  // For example, 100 with part 0.25 gives 138.75, rounded to 139; part 0 keeps the colour.
  auto mix = [part](BYTE v) { return BYTE(std::lround(v + (255 - v) * part)); };
  return RGB(mix(GetRValue(c)), mix(GetGValue(c)), mix(GetBValue(c)));
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SelectionColours ChooseSelectionColours(COLORREF text, COLORREF background, COLORREF highlight,
                                        COLORREF highlightedText) {
  // White on kLostSelectionGrey reaches only about 2.2, so the second test rules out light text.
  auto fits = [background](const SelectionColours& c) {
    return ContrastRatio(c.fore, c.back) >= kReadable && ContrastRatio(c.fore, kLostSelectionGrey) >= kReadable &&
           ContrastRatio(c.back, background) >= kDistinct;
  };
  const COLORREF darker = Luminance(text) <= Luminance(background) ? text : background;
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  for (const SelectionColours& c : {SelectionColours{highlightedText, highlight}, SelectionColours{background, text}})
    if (fits(c)) return c;
  for (COLORREF fore : {darker, black})
    for (double part : {0.0, 0.25, 0.5, 0.75})
      if (const SelectionColours c{fore, Tint(highlight, part)}; fits(c)) return c;
  // White fails only on a light background, of luminance above 0.65, from which mid grey, at about
  // 0.22, stands well apart.
  const SelectionColours onWhite{black, white};
  return fits(onWhite) ? onWhite : SelectionColours{black, RGB(0x80, 0x80, 0x80)};
}
