// What assistive technologies are told about the items of the program's menus.
#pragma once

class QAction;

// Has a reader announce action's item by its text up to the tab ("&New" of
// "&New\tCtrl+N", as "New") with the rest as its key, not as one string with a tab in it.
void AfxAnnounceMenuItem(QAction* action);
