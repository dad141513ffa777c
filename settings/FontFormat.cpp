#include "settings/FontFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// The face name, which need not be zero-terminated in a font read from the profile.
std::string FaceName(const LOGFONT& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

}  // namespace

// The largest size a font chooser offers. A profile's font may hold any height; a larger
// one is shown at this size, so that its size in twips stays a 32-bit value.
constexpr long long kMaxPointSize = 1638;

LONG PointSizeFromHeight(LONG lfHeight, int dpi) {
  const long long points = -static_cast<long long>(MulDiv(72, lfHeight, dpi));
  return static_cast<LONG>(std::clamp(points, -kMaxPointSize, kMaxPointSize));
}

CHARFORMAT MakeCharFormat(const LOGFONT& lf, COLORREF crText, int dpi) {
  CHARFORMAT cf{};
  cf.cbSize = sizeof(CHARFORMAT);
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_ITALIC | CFM_BOLD;
  cf.dwEffects = 0;
  if (lf.lfWeight == FW_BOLD) cf.dwEffects |= CFE_BOLD;
  if (lf.lfItalic == 1) cf.dwEffects |= CFE_ITALIC;
  cf.yHeight = PointSizeFromHeight(lf.lfHeight, dpi) * 20;
  cf.crTextColor = crText;
  cf.bCharSet = lf.lfCharSet;
  cf.bPitchAndFamily = lf.lfPitchAndFamily;
  // At most 31 bytes of the face, so the copy always ends with a zero.
  std::memcpy(cf.szFaceName, lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE - 1));
  return cf;
}

std::string DescribedFace(const LOGFONT& lf) {
  std::string face = FaceName(lf);
  // A last word in brackets, after a space, names the foundry.
  if (face.size() >= 4 && face.back() == ']') {
    const std::size_t open = face.rfind('[');
    if (open != std::string::npos && open > 0 && face[open - 1] == ' ' && open + 2 < face.size()) {
      face.erase(open - 1);
    }
  }
  return face;
}

std::string FormatFontDescription(const LOGFONT& lf, int dpi) {
  std::string out = DescribedFace(lf);
  out += lf.lfWeight == FW_BOLD ? ", Bold" : ", Normal";
  if (lf.lfItalic == 1) out += " Italic";
  out += ", " + std::to_string(PointSizeFromHeight(lf.lfHeight, dpi)) + " pt";
  return out;
}
