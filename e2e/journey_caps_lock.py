#!/usr/bin/env python3
"""Caps Lock shows "CAP" in the status bar and hides it again when it goes off; Num Lock
shows "NUM" in its own pane to the right. The panes at the right of the status bar are
compared as pixels (no OCR here)."""
import os

from harness import check, log, main, wait_until

PANES = (220, 22)  # width and height of the status bar's right part, in pixels


def indicators(j, save_as=None):
    x, y, w, h = j.geometry(j.main)
    part = j.screenshot().crop(x + w - PANES[0], y + h - PANES[1], PANES[0], PANES[1])
    if save_as:
        part.save_png(os.path.join(j.dir, save_as))
    return part.data


def changed_columns(before, after):
    """The first and last column where two crops differ."""
    columns = {(i // 3) % PANES[0] for i in range(len(before)) if before[i] != after[i]}
    return min(columns), max(columns)


def differs_from(j, reference):
    data = indicators(j)
    return data if data != reference else None


def body(j):
    j.start_program()
    j.settle(0.5)
    off = indicators(j, "locks-off.png")
    check(len(set(off)) > 1, "the status bar's right part is blank")

    j.key("Caps_Lock")
    caps = wait_until("the status bar to show CAP", lambda: differs_from(j, off), timeout=5)
    indicators(j, "caps-on.png")
    caps_left, caps_right = changed_columns(off, caps)
    log(f"Caps Lock on: columns {caps_left}..{caps_right} of the right part changed")

    j.key("Num_Lock")
    both = wait_until("the status bar to show NUM", lambda: differs_from(j, caps), timeout=5)
    num_left, num_right = changed_columns(caps, both)
    log(f"Num Lock on: columns {num_left}..{num_right} changed")
    check(num_left > caps_right, "NUM is not in a pane of its own to the right of CAP")

    j.key("Num_Lock", "Caps_Lock")
    wait_until("CAP and NUM to go away with both locks off", lambda: indicators(j) == off, timeout=5)

    # A map window does not change what the indicators show.
    j.key("ctrl+n")
    j.wait_title(lambda t: t.endswith(" - Map1"), "a new map")
    j.key("Caps_Lock")
    wait_until("CAP with a map window active", lambda: indicators(j) == caps, timeout=5)


if __name__ == "__main__":
    main("caps_lock", body)
