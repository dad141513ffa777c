// Drives modal dialogs from tests: acts on the next modal widget once it appears.
#pragma once

#include <functional>

class QWidget;

namespace testing_support {

// Calls fn with the next modal widget (a dialog or message box) as soon as one is shown,
// from inside its event loop. Gives up after timeoutMs and records a test failure.
void OnNextModal(std::function<void(QWidget*)> fn, int timeoutMs = 5000);

// Processes events until pred() holds or timeoutMs passes; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

}  // namespace testing_support
