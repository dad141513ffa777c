// A document's text and undo steps made again in another document. The component fixes
// whether a document has style bytes when it is made and cannot hand its undo steps to
// another one, so a map that needs style bytes later gets a new document this way.
#pragma once

namespace historycopy {

struct Copied {
  // The text and every undo step are in the new document.
  bool ok = false;
  // The new document's save point is the old one's; false when the old one could no longer
  // be reached by undoing (the map counts as modified in every state).
  bool savePointKept = false;
};

// Builds in to, a new empty document, the text and undo steps of from, each step one group
// that undoes as the old one did, and the old save point. from is undone to its oldest text
// on the way and left so. Both are the component's document pointers.
Copied CopyWithUndo(void* from, void* to);

}  // namespace historycopy
