// Keeps the editor widget's accessibility support from costing time in proportion to
// the size of the map.
#pragma once

class QsciScintillaBase;

// Call right after the widget is made, before it is shown. Unless an assistive
// technology is running, the widget gets a plain accessible interface and no
// modification notifications: the editing component's own interface counts every character
// from the start of the text on each caret move and each edit (about a second per key
// near the end of a 60 MB map). With an assistive technology running, nothing changes.
void LimitEditorAccessibility(QsciScintillaBase* widget);
