// Test entry point: a QApplication on the offscreen platform, a fresh profile folder, and a
// watch that fails any test leaving a modal window unanswered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ModalWatchdog.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir profileDir;
  qputenv("XDG_CONFIG_HOME", profileDir.path().toLocal8Bit());
  QApplication app(argc, argv);
  testing_support::InstallModalWatchdog();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
