#!/usr/bin/env python3
"""A maximised map window under a window manager: the caption names the map once, the
idle program uses next to no CPU, and View > Toolbar and View > Status Bar hide and show
the bars while the map is open."""
import time

from harness import check, log, main, wait_until

CAPTION = "Glyndora for Windows - Map1"
IDLE_LIMIT = 0.05  # share of one core over the measured span


def bluish(rgb):
    r, g, b = rgb
    return b > r + 60


def title_bar(j):
    """Screen position of a point on the map window's title bar, found by its colour."""
    x, y, w, h = j.geometry(j.main)
    shot = j.screenshot()
    # Right of the toolbar's buttons and of the title's text; below the main window's own
    # title bar, which the window manager draws above y.
    column = x + 400
    for row in range(y, min(shot.height, y + h // 2)):
        if bluish(shot.pixel(column, row)):
            return column, row + 6
    return None


def area_shows(j, rgb):
    """Whether the empty area right of the map window still shows the colour rgb."""
    x, y, w, h = j.geometry(j.main)
    return j.screenshot().pixel(x + w - 60, y + h // 2) == rgb


def strip(j, top, height):
    """Pixels of a band of the main window: top rows from its top, or from its bottom when negative."""
    x, y, w, h = j.geometry(j.main)
    row = y + top if top >= 0 else y + h + top
    return j.screenshot().crop(x, row, w, height).data


def toggle_from_view_menu(j, letter):
    j.focus_main()
    j.key("alt+v")
    j.key(letter)
    j.settle(0.3)


def body(j):
    j.start_window_manager()
    j.start_program()
    j.key("ctrl+n")
    j.wait_title(lambda t: t == CAPTION, "the new map Map1")

    x, y, w, h = j.geometry(j.main)
    empty = j.screenshot().pixel(x + w - 60, y + h // 2)
    point = wait_until("the map window's title bar", lambda: title_bar(j))
    j.xdotool("mousemove", str(point[0]), str(point[1]))
    j.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    wait_until("the map window to fill the main window", lambda: not area_shows(j, empty))
    j.screenshot("maximised.png")
    j.settle(1.0)
    check(j.title() == CAPTION, f'the caption of the maximised map window is "{j.title()}", not "{CAPTION}"')

    before = j.cpu_seconds()
    started = time.monotonic()
    time.sleep(2.0)
    used = (j.cpu_seconds() - before) / (time.monotonic() - started)
    log(f"idle with a maximised map window: {used:.1%} of a core")
    check(used < IDLE_LIMIT, f"the idle program uses {used:.0%} of a core with a maximised map window")
    check(j.title() == CAPTION, f'the caption changed while idle to "{j.title()}"')

    # The bars, hidden and shown again from the View menu while the map is open.
    for letter, top, what in (("t", 0, "toolbar"), ("s", -30, "status bar")):
        shown = strip(j, top, 30)
        toggle_from_view_menu(j, letter)
        check(strip(j, top, 30) != shown, f"View > {what} did not hide the {what} with a map open")
        toggle_from_view_menu(j, letter)
        wait_until(f"the {what} to come back", lambda: strip(j, top, 30) == shown, timeout=5)
    j.exit_program()


if __name__ == "__main__":
    main("maximised_map", body)
