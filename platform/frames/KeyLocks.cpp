/*
 * Reads the lock states from the key state on Windows or from the named keyboard indicators under
 * X11.
 */
#include "platform/frames/KeyLocks.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(GLYNDORA_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#endif

LockStates AfxReadLockStates() {
  LockStates s;
#if defined(Q_OS_WIN)
  // The low bit holds the toggle; the high bit would only tell whether the key is down now.
  s.caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  s.num = (GetKeyState(VK_NUMLOCK) & 1) != 0;
  s.scroll = (GetKeyState(VK_SCROLL) & 1) != 0;
#elif defined(GLYNDORA_HAVE_X11)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return s;
  Display* dpy = x11->display();
  auto named = [dpy](const char* name) {
    Bool on = False;
    // True looks up an existing atom without creating one; an unknown name reads as off.
    Atom atom = XInternAtom(dpy, name, True);
    if (atom == None) return false;
    if (!XkbGetNamedIndicator(dpy, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on == True;
  };
  s.caps = named("Caps Lock");
  s.num = named("Num Lock");
  s.scroll = named("Scroll Lock");
#endif
  return s;
}
