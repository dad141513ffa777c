// Message tables: entries chain to the base's table and the first binding wins.
#include <gtest/gtest.h>

#include "platform/base/CCmdTarget.h"
#include "platform/base/CCmdUI.h"

namespace {

// Small targets with tables of their own are sent commands through OnCmdMsg and asked for their
// state through CCmdUI, with a log or a counter showing which handlers ran. A command is looked up
// in the most derived table first and then in the base's, and the result tells whether it was
// handled. Asking for a state or for the handler's class goes through the same tables but must
// leave the log empty.
class Base : public CCmdTarget {
 public:
  void OnOne() { log += "base1 "; }
  void OnTwo() { log += "base2 "; }
  void OnUpdateTwo(CCmdUI* p) { p->Enable(FALSE); }
  std::string log;
  DECLARE_MESSAGE_MAP()
};

class Derived : public Base {
 public:
  void OnOneDerived() { log += "derived1 "; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CCmdTarget)
  ON_COMMAND(1, Base::OnOne)
  ON_COMMAND(2, Base::OnTwo)
  ON_UPDATE_COMMAND_UI(2, Base::OnUpdateTwo)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(Derived, Base)
  ON_COMMAND(1, Derived::OnOneDerived)
END_MESSAGE_MAP()

// A target that handles command 7 only while it owns it, as a frame with or without a bar.
class Passing : public CCmdTarget {
 public:
  // The return value decides the outcome: FALSE passes the command on although the handler has
  // run, which is why runs is counted before the answer.
  BOOL OnSeven(UINT) {
    ++runs;
    return owns;
  }
  void OnUpdateSeven(CCmdUI* p) {
    if (owns)
      p->Enable(TRUE);
    else
      p->ContinueRouting();
  }
  bool owns = false;
  int runs = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Passing, CCmdTarget)
  ON_COMMAND_EX(7, Passing::OnSeven)
  ON_UPDATE_COMMAND_UI(7, Passing::OnUpdateSeven)
END_MESSAGE_MAP()

}  // namespace

TEST(CmdTarget, DerivedTableWinsAndBaseIsChained) {
  Derived d;
  EXPECT_TRUE(d.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(d.OnCmdMsg(2, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(d.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(d.log, "derived1 base2 ");
}

// Command 1 has a handler and no rule, so it is enabled; command 2 has a handler too, but its rule
// disables it; command 3 has neither and ends up disabled.
TEST(CmdTarget, EnablingFollowsRuleThenBinding) {
  Derived d;
  CCmdUI bound(1), ruled(2), unbound(3);
  bound.DoUpdate(&d);
  ruled.DoUpdate(&d);
  unbound.DoUpdate(&d);
  EXPECT_TRUE(bound.m_bEnabled);
  EXPECT_FALSE(ruled.m_bEnabled);
  EXPECT_FALSE(unbound.m_bEnabled);
  EXPECT_EQ(d.log, "");  // asking never runs a handler
}

TEST(CmdTarget, HandlerClassIsTheTableThatBindsAndNothingRuns) {
  Derived d;
  EXPECT_STREQ(d.GetCommandHandlerClass(1), "Derived");
  EXPECT_STREQ(d.GetCommandHandlerClass(2), "Base");
  EXPECT_STREQ(d.GetCommandHandlerClass(3), nullptr);
  EXPECT_EQ(d.log, "");
}

TEST(CmdTarget, AHandlerOrRuleThatPassesTheCommandOnLeavesItToTheRoute) {
  for (bool owns : {false, true}) {
    Passing p;
    p.owns = owns;
    EXPECT_EQ(p.OnCmdMsg(7, CN_COMMAND, nullptr, nullptr), owns);
    // The handler runs once whether or not it keeps the command.
    EXPECT_EQ(p.runs, 1);
    CCmdUI ui(7);
    EXPECT_EQ(p.OnCmdMsg(7, CN_UPDATE_COMMAND_UI, &ui, nullptr), owns);
    EXPECT_FALSE(ui.m_bContinueRouting);  // the request is clean for the next object
  }
}
