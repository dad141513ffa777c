/*
 * Translates fonts between LOGFONT and QFont at a given dpi. The way back converts the base record
 * forward first and compares the Qt font with that result, so a field counts as changed only if Qt
 * would see a difference. Both directions must therefore read a field alike: a change to
 * QFontFromLogFont also changes what LogFontFromQFont writes.
 */
#include "platform/qt/FontConvert.h"
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace {

QString FaceOf(const LOGFONT& lf) { return FaceNameText(lf.lfFaceName, LF_FACESIZE); }

// Qt 6 weights are on the same 1..1000 scale as lfWeight; 0 means the normal weight.
int QtWeight(LONG lfWeight) {
  if (lfWeight <= 0) return QFont::Normal;
  return lfWeight > 1000 ? 1000 : int(lfWeight);
}

// The minus sign marks a character height. 10 points at 96 dpi are 13.33 pixels, which gives -13.
LONG HeightFromPoints(double points, int dpi) { return -LONG(std::lround(points * dpi / 72.0)); }

}  // namespace

int LogicalDpiY(const QWidget* pWidget) {
  if (pWidget != nullptr) return pWidget->logicalDpiY();
  if (QScreen* screen = QGuiApplication::primaryScreen()) return int(std::lround(screen->logicalDotsPerInchY()));
  return 96;
}

QFont DefaultEditorFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Qt reports -1 points for a font whose size was set in pixels.
  if (font.pointSizeF() <= 0) font.setPointSizeF(10.0);
  return font;
}

QFont QFontFromLogFont(const LOGFONT& lf, int dpi) {
  QFont font;
  QString face = FaceOf(lf);
  if (!face.isEmpty()) font.setFamilies({face});
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: font.setStyleHint(QFont::Serif); break;
    case FF_SWISS: font.setStyleHint(QFont::SansSerif); break;
    case FF_MODERN: font.setStyleHint(QFont::Monospace); break;
    case FF_SCRIPT: font.setStyleHint(QFont::Cursive); break;
    case FF_DECORATIVE: font.setStyleHint(QFont::Decorative); break;
    default: break;
  }
  if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) font.setFixedPitch(true);
  // A negative height is the character height, a positive one the cell height; both are
  // taken as the size in pixels.
  if (lf.lfHeight != 0 && dpi > 0) font.setPointSizeF(std::abs(double(lf.lfHeight)) * 72.0 / dpi);
  font.setWeight(QFont::Weight(QtWeight(lf.lfWeight)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  return font;
}

LOGFONT LogFontFromQFont(const QFont& font, int dpi, const LOGFONT& lfBase) {
  LOGFONT lf = lfBase;
  QFont base = QFontFromLogFont(lfBase, dpi);

  // Compared with the face in the record, not with base.family(): an empty face would show there
  // as Qt's default family.
  if (font.family().compare(FaceOf(lfBase), Qt::CaseInsensitive) != 0) {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    QByteArray face = FaceNameBytes(font.family());
    // The field was zeroed and at most LF_FACESIZE - 1 bytes are copied, so a long name is cut and
    // still ends in a NUL.
    std::memcpy(lf.lfFaceName, face.constData(), std::min<std::size_t>(std::size_t(face.size()), LF_FACESIZE - 1));
    lf.lfCharSet = DEFAULT_CHARSET;
    // QFontInfo describes the font Qt really found, while QFont only repeats what was asked for.
    lf.lfPitchAndFamily =
        QFontInfo(font).fixedPitch() ? BYTE(FIXED_PITCH | FF_MODERN) : BYTE(VARIABLE_PITCH | FF_DONTCARE);
  }
  double points = font.pointSizeF();
  // A height of -13 at 96 dpi is 9.75 points; if 9.75 comes back the height stays as it was, and a
  // positive 13 keeps its sign. A base height of 0 names no size, so any positive point size is
  // written.
  if (points > 0 && (lfBase.lfHeight == 0 || std::abs(points - base.pointSizeF()) > 1e-6)) {
    lf.lfHeight = HeightFromPoints(points, dpi);
  }
  // The base weight has been through QtWeight, so an lfWeight of 0 equals Normal here and stays 0.
  if (font.weight() != base.weight()) lf.lfWeight = font.weight();
  if (font.italic() != base.italic()) lf.lfItalic = font.italic() ? 1 : 0;
  if (font.underline() != base.underline()) lf.lfUnderline = font.underline() ? 1 : 0;
  if (font.strikeOut() != base.strikeOut()) lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  return lf;
}
