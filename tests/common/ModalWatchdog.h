// Fails a test that leaves a modal dialog or message box open that nothing answers.
#pragma once

namespace testing_support {

// Installs an application-wide watch: a modal window still shown after limitMs fails the
// running test with the window's title and texts, and is then closed, so no test can hang.
void InstallModalWatchdog(int limitMs = 4000);

}  // namespace testing_support
