// The one character format and the background of the rich-edit control.
#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/editor/SelectionColours.h"
#include "platform/qt/FontConvert.h"
#include "platform/qt/QtColor.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RichEditImpl.h"

namespace {

// Takes the members of from that its mask names.
void MergeFormat(CHARFORMAT& into, const CHARFORMAT& from) {
  const DWORD mask = from.dwMask;
  auto takeEffect = [&](DWORD maskBit, DWORD effectBit) {
    if (mask & maskBit) into.dwEffects = (into.dwEffects & ~effectBit) | (from.dwEffects & effectBit);
  };
  takeEffect(CFM_BOLD, CFE_BOLD);
  takeEffect(CFM_ITALIC, CFE_ITALIC);
  takeEffect(CFM_UNDERLINE, CFE_UNDERLINE);
  takeEffect(CFM_COLOR, CFE_AUTOCOLOR);
  if (mask & CFM_SIZE) into.yHeight = from.yHeight;
  if (mask & CFM_COLOR) into.crTextColor = from.crTextColor;
  if (mask & CFM_CHARSET) into.bCharSet = from.bCharSet;
  if (mask & CFM_FACE) {
    std::memcpy(into.szFaceName, from.szFaceName, sizeof(into.szFaceName));
    into.szFaceName[sizeof(into.szFaceName) - 1] = '\0';
    into.bPitchAndFamily = from.bPitchAndFamily;
  }
}

// Selected text in colours of its own: the component's default keeps the text colour on
// light grey, which cannot be read on light text.
void SetSelectionColours(ScintillaWidget* sci, COLORREF fore, COLORREF back, const QPalette& palette) {
  const SelectionColours sel =
      ChooseSelectionColours(fore, back, ColorRefFromQColor(palette.color(QPalette::Highlight)),
                             ColorRefFromQColor(palette.color(QPalette::HighlightedText)));
  sci->SendScintilla(SciBase::SCI_SETSELFORE, 1UL, static_cast<long>(sel.fore));
  sci->SendScintilla(SciBase::SCI_SETSELBACK, 1UL, static_cast<long>(sel.back));
}

}  // namespace

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
  MergeFormat(m_cf, cf);
  ApplyStyles();
  return TRUE;
}

// The whole text has one format, so the selection's format is everybody's.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) { return SetDefaultCharFormat(cf); }

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
  cf = m_cf;
  cf.cbSize = sizeof(CHARFORMAT);
  return cf.dwMask;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  const COLORREF previous =
      m_bSysBackground ? ColorRefFromQColor(QApplication::palette().color(QPalette::Base)) : m_crBackground;
  m_bSysBackground = bSysColor != FALSE;
  m_crBackground = cr;
  ApplyStyles();
  return previous;
}

namespace {

bool AsksForFixedPitch(BYTE pitchAndFamily) {
  return (pitchAndFamily & 0x3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN;
}

}  // namespace

void CRichEditCtrl::ApplyStyles() {
  ScintillaWidget* sci = m_pImpl->sci.data();
  if (sci == nullptr) return;
  const QPalette palette = QApplication::palette();
  QString face = FaceNameText(m_cf.szFaceName, sizeof(m_cf.szFaceName));
  double points = m_cf.yHeight / 20.0;
  if (face.isEmpty() || m_cf.yHeight <= 0) {
    // No usable font given (a profile without one): the same fallback the font dialog offers.
    const QFont fallback = DefaultEditorFont();
    face = fallback.family();
    points = fallback.pointSizeF();
  } else if (AsksForFixedPitch(m_cf.bPitchAndFamily) && !QFontDatabase::hasFamily(face)) {
    // A fixed-pitch face that is not installed: another fixed-pitch face, so that the
    // columns of the map still line up.
    face = DefaultEditorFont().family();
  }
  const COLORREF fore =
      (m_cf.dwEffects & CFE_AUTOCOLOR) ? ColorRefFromQColor(palette.color(QPalette::Text)) : m_cf.crTextColor;
  const COLORREF back = m_bSysBackground ? ColorRefFromQColor(palette.color(QPalette::Base)) : m_crBackground;
  const unsigned long style = SciBase::STYLE_DEFAULT;
  const QByteArray faceBytes = face.toUtf8();
  const QByteArray highlight =
      palette.color(QPalette::Highlight).name().toLatin1() + palette.color(QPalette::HighlightedText).name().toLatin1();
  QByteArray applied = faceBytes;
  for (long value :
       {std::lround(points * 1000.0), static_cast<long>(m_cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE)),
        static_cast<long>(m_cf.bCharSet), static_cast<long>(fore), static_cast<long>(back)})
    applied += ';' + QByteArray::number(static_cast<qlonglong>(value));
  applied += highlight;
  if (applied == m_pImpl->appliedStyle) return;
  m_pImpl->appliedStyle = applied;
  sci->SendScintilla(SciBase::SCI_STYLESETFONT, static_cast<std::uintptr_t>(style), faceBytes.constData());
  Call(SciBase::SCI_STYLESETSIZEFRACTIONAL, style, std::lround(points * double(SciBase::SC_FONT_SIZE_MULTIPLIER)));
  Call(SciBase::SCI_STYLESETBOLD, style, (m_cf.dwEffects & CFE_BOLD) ? 1 : 0);
  Call(SciBase::SCI_STYLESETITALIC, style, (m_cf.dwEffects & CFE_ITALIC) ? 1 : 0);
  Call(SciBase::SCI_STYLESETUNDERLINE, style, (m_cf.dwEffects & CFE_UNDERLINE) ? 1 : 0);
  Call(SciBase::SCI_STYLESETCHARACTERSET, style, m_cf.bCharSet);
  Call(SciBase::SCI_STYLESETFORE, style, static_cast<long>(fore));
  Call(SciBase::SCI_STYLESETBACK, style, static_cast<long>(back));
  Call(SciBase::SCI_STYLECLEARALL);
  // The caret in the text's colour stays visible on any background.
  Call(SciBase::SCI_SETCARETFORE, static_cast<unsigned long>(fore));
  SetSelectionColours(sci, fore, back, palette);
}
