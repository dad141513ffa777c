// The editor widget's accessibility: named after the window that shows it, and with a full
// text interface of its own only while an assistive technology is active.
#pragma once

class QAccessibleEvent;
class QsciScintillaBase;

// Call right after the widget is made, before it is shown. While no assistive technology
// is active the widget has a plain accessible interface and no modification notifications:
// a full interface counts every character from the start of the text on each caret move and
// each edit (about a second per key near the end of a 60 MB map).
// When one becomes active, every editor made so far gets the full interface and the
// notifications, and loses them again when it stops. The editor's accessible name follows
// the title of the (sub-)window holding it.
void LimitEditorAccessibility(QsciScintillaBase* widget);

// Sets the widget's modification notifications for its document: all of them while an
// assistive technology is active, else only those the document's long lines need.
// A widget with this property set also gets the notices before each insertion and deletion.
void RefreshModificationEvents(QsciScintillaBase* widget);
inline constexpr const char* kTellsChanges = "glyndoraTellsChanges";

// Tells an active assistive technology of a selection the program set, which the widget
// itself announces only for selections it also offers as the X11 primary selection. Call
// before the change: the announcement goes out once from the event loop, for the selection
// then in place, and not at all when that is the one before the first call (a selection
// taken away and put back).
void AnnounceSelection(QsciScintillaBase* widget);

// Where the events of AnnounceSelection go: Qt's updateAccessibility, which drops them
// while the platform knows of no assistive technology (always so on the offscreen
// platform), unless tests put their own receiver here. Null puts Qt's back; returns the
// one before.
using AccessibilityEventSink = void (*)(QAccessibleEvent*);
AccessibilityEventSink SetAccessibilityEventSink(AccessibilityEventSink sink);
