#!/usr/bin/env python3
"""Screenshots of the program at work, for people: two maps side by side, a numbered map,
the Go To Brush, Go To Line and Options dialogs. Usage: screenshots.py OUTPUT_FOLDER"""
import os
import sys

from harness import Journey, JourneyFailed, copy_map, log

SHOTS = {}


def shoot(j, name, window=None):
    """The main window (with any dialog over it) as OUTPUT/name.png."""
    x, y, w, h = j.geometry(window or j.main)
    j.settle(0.4)
    path = os.path.join(OUTPUT, f"{name}.png")
    j.screenshot().crop(x, y, w, h).save_png(path)
    SHOTS[name] = path
    log(path)


def go_to_brush(j, entity, brush):
    j.key("alt+g")
    dialog = j.wait_window("Go To Brush")
    j.focus(dialog)
    j.key("Tab", "Tab", "space")  # And Brush
    j.key("Tab")
    j.type(str(entity))
    j.key("Tab")
    j.key("ctrl+a")
    j.type(str(brush))
    return dialog


def body(j):
    copy_map(j, "q1/id_e1m1.map", "e1m1.map")
    copy_map(j, "q3/oa_kaos.map", "kaos.map")
    j.start_program()
    j.open_files(j.work, ["e1m1.map", "kaos.map"])
    j.wait_title(lambda t: " - " in t, "a map window")
    j.key("alt+w")  # Window > Tile
    j.key("t")
    j.key("alt+n")  # number the active map
    j.settle(1.0)
    shoot(j, "main-two-maps")

    go_to_brush(j, 12, 0)  # the trigger brush of entity 12
    shoot(j, "go-to-brush")
    j.key("Return")
    j.wait_gone("Go To Brush")
    j.focus_main()
    shoot(j, "numbered-map")

    j.key("alt+l")  # Go To Line
    dialog = j.wait_window("Go To Line")
    j.focus(dialog)
    j.key("Tab", "Tab")
    j.type("120")
    shoot(j, "go-to-line")
    j.key("Return")
    j.wait_gone("Go To Line")
    j.focus_main()

    j.key("alt+t")  # Tools > Options
    j.key("o")
    dialog = j.wait_window("Options")
    j.focus(dialog)
    shoot(j, "options")
    j.key("Escape")
    j.wait_gone("Options")
    j.kill_program()


if __name__ == "__main__":
    OUTPUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "screenshots/out")
    os.makedirs(OUTPUT, exist_ok=True)
    try:
        with Journey("screenshots") as journey:
            body(journey)
    except JourneyFailed as failure:
        print(f"screenshots: {failure}", file=sys.stderr)
        sys.exit(1)
    print(f"{len(SHOTS)} screenshots in {OUTPUT}")
