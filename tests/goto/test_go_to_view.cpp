// The line found or chosen is brought into view; a found comment off screen is centred.
#include <gtest/gtest.h>

#include <Qsci/qsciscintillabase.h>
#include <ostream>

#include "GoToDriver.h"
#include "frame/GlyndoraView.h"
#include "platform/editor/CRichEditCtrl.h"

namespace {

using goto_test::MapSession;
using goto_test::Route;

// 400 entities of one brush each, 8 lines apiece.
std::string TallMap() {
  std::string text;
  for (int i = 0; i < 400; ++i)
    text += "{\n\"classname\" \"func_group\"\n{\n( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) WALL 0 0 0 1 1\n}\n}\n";
  return goto_test::Crlf(text);
}

struct ViewCase {
  const char* name;
  bool brush;  // Go To Brush for the entity, else Go To Line
  int number;
  bool centred;
};
// The case by its name in test output, not as the bytes of the record.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

const ViewCase kViewCases[] = {
    {"EntityFarDown", true, 300, true},
    {"EntityBackUp", true, 20, true},
    {"EntityNearTopCannotCentre", true, 1, false},
    {"LineFarDown", false, 2900, false},
    {"LastLine", false, 3200, false},
};

class GoToView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GoToView, ShowsTheSelection) {
  const ViewCase& c = GetParam();
  MapSession map(TallMap());
  ASSERT_TRUE(map.Ready());
  map.NumberBrushes();
  auto* sci = qobject_cast<QsciScintillaBase*>(map.App().ActiveView()->GetWidget());
  ASSERT_NE(sci, nullptr);
  // Start far from the target: at the other end of the text.
  const bool targetLow = c.brush ? c.number < 200 : c.number < 1600;
  map.Edit().SetSel(targetLow ? map.Edit().GetTextLength() : 0, targetLow ? map.Edit().GetTextLength() : 0);
  sci->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  if (c.brush)
    goto_test::RunGoToBrush(map, {std::to_string(c.number).c_str()}, Route::Command);
  else
    goto_test::RunGoToLine(map, QString::number(c.number), false, Route::Command);
  ASSERT_TRUE(map.Boxes().empty());
  const long line = map.Edit().LineFromChar(map.SelStart());
  const long first = sci->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = sci->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  ASSERT_GT(onScreen, 2);
  EXPECT_GE(line, first);
  EXPECT_LT(line, first + onScreen);
  if (c.centred) {
    EXPECT_LE(std::abs(line - (first + onScreen / 2)), 1) << "first " << first << " lines " << onScreen;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToView, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
