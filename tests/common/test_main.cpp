// Test entry point: a QApplication on the offscreen platform, a fresh profile folder, and a
// watch that fails any test leaving a modal window unanswered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "ModalWatchdog.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir profileDir;
  setenv("XDG_CONFIG_HOME", profileDir.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  testing_support::InstallModalWatchdog();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
