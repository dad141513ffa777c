// A document's text and undo steps made again in another document. The component fixes
// whether a document has style bytes when it is made and cannot hand its undo steps to
// another one, so a map that needs style bytes later gets a new document this way.
#pragma once

#include <functional>

namespace historycopy {

// Takes back the text of a step that the component keeps for its owner (a container step,
// named by its token): the owner's own edits, made on the old document without undo.
using TakeBack = std::function<void(long token)>;

struct Copied {
  // The text and every undo step are in the new document.
  bool ok = false;
  // The new document's save point is the old one's; false when the old one could no longer
  // be reached by undoing (the map counts as modified in every state).
  bool savePointKept = false;
};

// Builds in to, a new empty document, the text and undo steps of from, each step one group
// that undoes as the old one did, and the old save point. from is undone to its oldest text
// on the way and left so. Both are the component's document pointers. A container step is
// taken back by takeBack and made again as the edits that took it back.
Copied CopyWithUndo(void* from, void* to, const TakeBack& takeBack);

}  // namespace historycopy
