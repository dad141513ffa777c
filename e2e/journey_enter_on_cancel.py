#!/usr/bin/env python3
"""Enter with the focus on Cancel discards what was typed, in Options and in Go To Brush;
Enter in a text field presses the default button, OK."""
import os

from harness import check, copy_map, main, wait_until

KEPT = "/tmp/kept-by-enter-in-the-field"
CANCELLED = "/tmp/typed-then-cancelled"


def options_with(j, directory, to_cancel):
    j.focus_main()
    j.key("alt+t")
    j.key("o")
    options = j.wait_window("Options")
    j.focus(options)
    # OK has the focus; the directory field is the fourth tab stop after it.
    for _ in range(4):
        j.key("Tab")
    j.key("ctrl+a")
    j.type(directory)
    if to_cancel:
        for _ in range(3):  # back over both buttons before it to Cancel
            j.key("shift+Tab")
    j.key("Return")
    j.wait_gone("Options")


def go_to_brush_with(j, entity, to_cancel):
    """Go To Brush for an entity the map does not have: OK would say it was not found."""
    j.focus_main()
    j.key("alt+g")
    dialog = j.wait_window("Go To Brush")
    j.focus(dialog)
    for _ in range(3):  # OK, Cancel, And Brush, then the entity field
        j.key("Tab")
    j.key("ctrl+a")
    j.type(entity)
    if to_cancel:
        j.key("shift+Tab")
        j.key("shift+Tab")
    j.key("Return")
    j.wait_gone("Go To Brush")


def message_box(j):
    return j.search("^Glyndora for Windows$")


def profile_text(j):
    texts = []
    for folder, _, names in os.walk(j.home):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                texts.append(f.read())
    return b"\n".join(texts)


def body(j):
    copy_map(j, "q1/tb_cube.map", "a.map")
    j.start_program()
    j.open_files(j.work, ["a.map"])
    j.wait_title(lambda t: t.endswith(" - a.map"), "a.map to open")

    options_with(j, KEPT, to_cancel=False)
    options_with(j, CANCELLED, to_cancel=True)

    go_to_brush_with(j, "77", to_cancel=True)
    j.settle(1.0)
    check(not message_box(j), "Enter on Cancel in Go To Brush searched for the entity")
    go_to_brush_with(j, "77", to_cancel=False)
    box = wait_until("the not-found message of Enter in the entity field", lambda: message_box(j))
    j.focus(box[0])
    j.key("Return")

    j.exit_program()
    profile = profile_text(j)
    check(KEPT.encode() in profile, "Enter in the directory field did not keep the directory (OK was not pressed)")
    check(CANCELLED.encode() not in profile, "Enter on Cancel in Options kept the typed directory")


if __name__ == "__main__":
    main("enter_on_cancel", body)
