// A compiler's message, or "12-3", pasted into Go To Brush's entity field
// fills both numbers and the box, and OK goes there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <ostream>

#include "GoToDriver.h"
#include "res/resource.h"
#include "tests/common/ModalDriver.h"

namespace {

using goto_test::Control;
using goto_test::MapSession;
using goto_test::Route;

// A text to paste into the entity field, the state of the dialog it must lead to, and the comment
// that OK must then select.
struct PasteCase {
  const char* name;
  const char* pasted;
  const char* entity;  // the fields after the paste
  bool andBrush;
  const char* brush;
  const char* selected;  // after OK
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PasteCase.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

// Only numbers that belong to the place count: the 45 of "[ 45%]" is passed over. The leak message
// names Brush 0 but is expected to go to the entity, with the box left clear. Where no brush is
// taken, the brush field keeps its "0".
const PasteCase kPasteCases[] = {
    {"Hyphen", "0-1", "0", true, "1", "// [QZ] Brush 0-1"},
    {"Space", " 0 1 ", "0", true, "1", "// [QZ] Brush 0-1"},
    {"Q3map2Brush", "Entity 0, Brush 1: duplicate plane", "0", true, "1", "// [QZ] Brush 0-1"},
    {"ClassnameAndProgress", "[ 45%]  WARNING: Entity 0 (worldspawn), Brush 0: mixed face contents", "0", true, "0",
     "// [QZ] Brush 0-0"},
    {"Entity", "Entity 1 (func_group) has no brushes", "1", false, "0", "// [QZ] Entity 1"},
    {"Leak", "Entity 1, Brush 0: Entity leaked", "1", false, "0", "// [QZ] Entity 1"},
    {"Comment", "{ // [QZ] Brush 0-1", "0", true, "1", "// [QZ] Brush 0-1"},
};

class GoToBrushPaste : public ::testing::TestWithParam<PasteCase> {};

// The fields are read between the paste and Enter, while the dialog still exists, and compared
// after Run returns.
TEST_P(GoToBrushPaste, FillsBothNumbers) {
  const PasteCase& c = GetParam();
  MapSession map(goto_test::Crlf(goto_test::kTwoEntityMap));
  ASSERT_TRUE(map.Ready());
  map.NumberBrushes();
  QString entity, brush;
  bool checked = false, enabled = false, seen = false;
  // The handler has to be in place before Run opens the dialog.
  testing_support::OnNextModal([&](QWidget* dlg) {
    seen = true;
    goto_test::PasteInto(Control(dlg, IDC_ENTITY), QString::fromUtf8(c.pasted));
    entity = qobject_cast<QLineEdit*>(Control(dlg, IDC_ENTITY))->text();
    brush = qobject_cast<QLineEdit*>(Control(dlg, IDC_BRUSH))->text();
    checked = qobject_cast<QCheckBox*>(Control(dlg, IDC_ANDBRUSH))->isChecked();
    enabled = Control(dlg, IDC_BRUSH)->isEnabled();
    goto_test::PressEnter(dlg);
  });
  map.Run(ID_TOOLS_GOTOBRUSH, Route::Key);
  // If no dialog came up, the strings are still empty and the comparisons below would mislead.
  ASSERT_TRUE(seen);
  EXPECT_EQ(entity.toStdString(), c.entity);
  EXPECT_EQ(brush.toStdString(), c.brush);
  EXPECT_EQ(checked, c.andBrush);
  // The brush field must be enabled exactly when the box is checked, also when a paste and not a
  // click set the box.
  EXPECT_EQ(enabled, c.andBrush);
  EXPECT_EQ(map.SelText(), c.selected);
  EXPECT_TRUE(map.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToBrushPaste, ::testing::ValuesIn(kPasteCases),
                         [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

}  // namespace
