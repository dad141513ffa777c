#!/usr/bin/env python3
"""Nothing on the command line has an effect: not a map's name, not Qt's own switches
(-platform would put the window off the screen, -reverse mirror it, -qwindowtitle name it)."""
from harness import check, copy_map, main

SWITCHES = ["-platform", "offscreen", "-reverse", "-qwindowtitle", "Spoofed", "-style", "windows"]


def body(j):
    path = copy_map(j, "q1/tb_cube.map", "named.map")
    # start_program waits for a window named "Glyndora for Windows" on this display.
    j.start_program(args=SWITCHES + [path])
    check(j.title() == "Glyndora for Windows", f'the main window is "{j.title()}" after the switches')
    x, y, w, h = j.geometry(j.main)
    shot = j.screenshot()
    # The menu bar reads left to right: "File" at the left edge, nothing at the right.
    band = [shot.crop(x, y + 2, 60, 14), shot.crop(x + w - 60, y + 2, 60, 14)]
    background = band[1].pixel(30, 7)
    drawn = [b.width * b.height - b.count(background) for b in band]
    check(
        drawn[0] > 20 and drawn[0] > 10 * drawn[1],
        f"the menu bar is mirrored: {drawn[0]} drawn pixels at its left, {drawn[1]} at its right",
    )
    j.exit_program()


if __name__ == "__main__":
    main("command_line", body)
