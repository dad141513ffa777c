// A rich-edit control on screen for tests, with helpers to load and read bytes.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "platform/editor/CRichEditCtrl.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { ctrl = MakeEditor(); }

  static std::unique_ptr<CRichEditCtrl> MakeEditor() {
    auto c = std::make_unique<CRichEditCtrl>();
    EXPECT_TRUE(c->Create());
    c->GetWidget()->resize(640, 400);
    c->GetWidget()->show();
    return c;
  }

  std::string Text() const { return ctrl->StreamOutBytes(); }

  std::unique_ptr<CRichEditCtrl> ctrl;
};

// Bytes with NUL and any other values, from a literal with its length.
template <std::size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}
