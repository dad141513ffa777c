#!/usr/bin/env python3
"""A small screen at twice the scale, under a window manager: the main window and the About
box centred on it lie wholly on the screen; a modal dialog that the window manager
minimises comes straight back with the main window; Replace offers no maximise; Alt+- opens
the map window's system menu."""
import subprocess

from harness import check, log, main, wait_until

SCREEN = (1280, 900)
ABOUT = "About Glyndora For Windows"


def on_screen(j, window, what):
    x, y, w, h = j.geometry(window)
    log(f"{what}: {w}x{h} at {x},{y}")
    check(
        x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
        f"the {what} ({w}x{h} at {x},{y}) does not lie on the {SCREEN[0]}x{SCREEN[1]} screen",
    )


def visible(j, title):
    return bool(j.search(f"^{title}$"))


def program_windows(j):
    out = j.xdotool("search", "--onlyvisible", "--pid", str(j.program.pid), check_status=False)
    return set(out.split())


def body(j):
    j.start_window_manager()
    j.start_program()
    j.settle(1.0)
    on_screen(j, j.main, "main window")

    j.key("alt+h")
    j.key("a")
    about = j.wait_window(ABOUT)
    on_screen(j, about, "About box")
    j.screenshot("about.png")
    j.xdotool("windowminimize", about)
    j.settle(1.5)
    wait_until(
        "the minimised About box and the main window to come back",
        lambda: visible(j, ABOUT) and j.search("^Glyndora for Windows$"),
        timeout=10,
    )
    j.focus(j.wait_window(ABOUT))
    j.key("Escape")
    j.wait_gone(ABOUT)

    j.focus_main()
    j.key("ctrl+n")
    j.wait_title(lambda t: t == "Glyndora for Windows - Map1", "the new map Map1")
    j.key("ctrl+h")
    replace = j.wait_window("Replace")
    actions = subprocess.run(
        ["xprop", "-id", replace, "_NET_WM_ALLOWED_ACTIONS"], env=j.env(), capture_output=True, text=True, timeout=10
    ).stdout
    log(f"Replace: {actions.strip()}")
    check("_NET_WM_ACTION_MAXIMIZE" not in actions, "the window manager may maximise the Replace dialog")
    j.focus(replace)
    j.key("Escape")
    j.wait_gone("Replace")
    j.focus_main()

    before = program_windows(j)
    j.key("alt+minus")
    wait_until("the map window's system menu", lambda: len(program_windows(j) - before) > 0, timeout=5)
    j.screenshot("system-menu.png")
    j.key("Escape")
    j.exit_program()


if __name__ == "__main__":
    main("scaled_screen", body, screen=SCREEN, scale=2)
