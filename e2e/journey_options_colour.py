#!/usr/bin/env python3
"""Tools > Options: a background colour chosen in the colour dialog's HTML field paints the
open map's view at once, and after File > Exit and a new start it paints the next map."""
from harness import JourneyFailed, check, copy_map, log, main, wait_until

COLOUR = (0x20, 0x40, 0x60)
HTML = "#%02x%02x%02x" % COLOUR


def view_painted(j):
    """Pixels of the chosen colour inside the main window, and their bounding box."""
    x, y, w, h = j.geometry(j.main)
    shot = j.screenshot().crop(x, y, w, h)
    return shot.count(COLOUR), shot.bounding_box(COLOUR)


def open_map(j):
    j.open_files(j.work, ["a.map"])
    j.wait_title(lambda t: t.endswith(" - a.map"), "a.map to open")


def choose_background(j):
    j.key("alt+t")  # Tools > Options
    j.key("o")
    options = j.wait_window("Options")
    j.focus(options)
    # OK has the focus; Tab goes to Cancel, Font... and the text colour's "Choose Color...".
    # The background's button has no tab stop: the Down arrow reaches it within its group.
    for _ in range(3):
        j.key("Tab")
    j.key("Down")
    j.key("space")
    j.type_colour(HTML)
    j.focus(options)
    # Enter on a button presses that button: Up goes back to the text colour's button,
    # Tab on to the directory field, where Enter presses the default button, OK.
    j.key("Up")
    j.key("Tab")
    j.key("Return")  # OK of Options
    j.wait_gone("Options")
    j.focus_main()


def body(j):
    copy_map(j, "q1/tb_cube.map", "a.map")
    j.start_program()
    open_map(j)
    count, _ = view_painted(j)
    check(count == 0, f"{HTML} is on the screen before it was chosen")

    choose_background(j)
    count, box = wait_until(
        f"the map view to turn {HTML}", lambda: (lambda r: r if r[0] > 5000 else None)(view_painted(j))
    )
    j.screenshot("after-options.png")
    log(f"{count} pixels of {HTML}, within {box}")
    x0, y0, x1, y1 = box
    check(x1 - x0 > 100 and y1 - y0 > 100, f"the colour covers only {box}, not a map view")

    j.exit_program()
    j.start_program()
    open_map(j)
    try:
        count, box = wait_until(
            f"the reopened map to be {HTML}", lambda: (lambda r: r if r[0] > 5000 else None)(view_painted(j)), timeout=5
        )
    except JourneyFailed:
        raise JourneyFailed(f"after a new start the map view is not {HTML}: the colour was not kept")
    log(f"after the new start: {count} pixels of {HTML}")
    j.exit_program()


if __name__ == "__main__":
    main("options_colour", body)
