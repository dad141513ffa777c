// The library's find and replace dialogs on a rich-edit control. Both are modal; they
// remember the last search for the next dialog and for FindNextAgain.
#pragma once

class CRichEditCtrl;

// Find what, whole word, match case, direction; Find Next selects each hit in turn.
void ShowFindDialog(CRichEditCtrl& ctrl);
// Find what, replace with, whole word, match case; Find Next, Replace, Replace All (one
// step to undo). Searches downwards.
void ShowReplaceDialog(CRichEditCtrl& ctrl);
// Repeats the last search; without one, opens the find dialog. TRUE when a hit was selected.
bool FindNextAgain(CRichEditCtrl& ctrl);
// Test seam: forgets the last search of the run.
void ForgetLastSearch();
