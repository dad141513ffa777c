#!/usr/bin/env python3
"""The main window destroyed by another program (xdotool windowclose, as a window
manager's kill of the window does): the program asks about the modified map, saves it
when told to and ends normally; with the About box open it ends as well; told to cancel,
it goes on with a new main window."""
import os

from harness import check, main, read, wait_until

TYPED = "// changed before the window went"


def question(j):
    return wait_until("the question about unsaved changes", lambda: j.search("^Glyndora for Windows$"))[0]


def close_modified_from_outside(j):
    """A new map typed into, then the main window destroyed by another program: the
    question about the unsaved map comes up and has the focus."""
    j.start_program()
    j.key("ctrl+n")
    j.wait_title(lambda t: t.endswith(" - Map1"), 'the new map "Map1"')
    j.type(TYPED)
    j.xdotool("windowclose", j.main)
    j.focus(question(j))


def body(j):
    close_modified_from_outside(j)
    j.key("Return")  # Yes: save it
    dialog = j.wait_window("Save As")
    j.focus(dialog)
    target = os.path.join(j.work, "kept.map")
    j.type_into_name_box(target)
    j.key("Return")
    status = j.wait_program_exit()
    check(status == 0, f"the program ended with status {status} after its window was destroyed")
    check(os.path.exists(target) and read(target) == TYPED.encode(), "the modified map was not saved")
    profile = [name for _, _, names in os.walk(j.home) for name in names if name.endswith(".profile")]
    check(profile, "the settings were not written at the end: no normal shut-down")

    j.start_program()
    j.key("alt+h")
    j.key("a")  # Help > About
    j.wait_window("About Glyndora For Windows")
    j.xdotool("windowclose", j.main)
    status = j.wait_program_exit()
    check(status == 0, f"with the About box open the program ended with status {status}")

    close_modified_from_outside(j)
    j.key("Escape")  # Cancel: stay
    j.main = j.wait_window("Glyndora for Windows - Map1")
    check(j.program.poll() is None, "the program ended although the close was cancelled")
    j.focus_main()
    j.key("alt+f")
    j.key("x")  # File > Exit
    j.focus(question(j))
    j.key("n")  # No: discard
    status = j.wait_program_exit()
    check(status == 0, f"after the cancelled close, File > Exit ended with status {status}")


if __name__ == "__main__":
    main("closed_from_outside", body)
