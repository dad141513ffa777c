// The keyboard lock states as the windowing system reports them.
#pragma once

struct LockStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// All off where the windowing system cannot tell (Wayland, the offscreen platform).
LockStates AfxReadLockStates();
