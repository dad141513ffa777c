#!/usr/bin/env python3
"""The X11 primary selection (the middle-click paste) belongs to what the user selects.
Another client owns it with a text of its own; opening a map, numbering it, Go To Brush
and Find Next in the program leave that text in place. A selection the user makes with the
keys afterwards does become the primary selection, which shows the check can see a change."""
import re
import subprocess

from harness import check, copy_map, log, main, numbered, wait_until

OTHER = "text the user selected in another program"


def primary(j):
    """The primary selection's text, or None when nobody owns it."""
    result = subprocess.run(["xclip", "-o", "-selection", "primary"], env=j.env(), capture_output=True, timeout=10)
    return result.stdout.decode(errors="replace") if result.returncode == 0 else None


def own_primary(j):
    # xclip stays behind as the selection's owner until another client takes it.
    subprocess.run(["xclip", "-i", "-selection", "primary"], input=OTHER.encode(), env=j.env(), check=True, timeout=10)
    wait_until("xclip to own the primary selection", lambda: primary(j) == OTHER)


def body(j):
    path = copy_map(j, "q1/ew_light_general.map", "lights.map")
    expected = numbered(path)
    own_primary(j)

    j.start_program()
    j.open_files(j.work, ["lights.map"])
    j.wait_title(lambda t: t.endswith(" - lights.map"), "lights.map to open")
    check(primary(j) == OTHER, f"opening the map changed the primary selection to {primary(j)[:60]!r}")

    j.key("alt+n")  # Tools > Number Brushes
    j.go_to_entity(1)
    check(primary(j) == OTHER, f"Go To Brush changed the primary selection to {primary(j)[:60]!r}")

    # The Find dialog's field offers its own selection, as every text field does: the other
    # client takes the primary selection back before F3 finds the next hit in the map.
    j.key("ctrl+f")  # Edit > Find, then Find Next
    dialog = j.wait_window("Find")
    j.focus(dialog)
    j.key("ctrl+a")
    j.type("classname")
    j.key("Return", "Escape")
    j.wait_gone("Find")
    j.focus_main()
    own_primary(j)
    j.key("F3")  # Edit > Find Next
    check(primary(j) == OTHER, f"Find Next changed the primary selection to {primary(j)[:60]!r}")

    # F3 stopped on the second classname after entity 1's comment; its line, selected with
    # the keys, is offered.
    entity = re.search(rb"// \[QZ\] Entity 1\r?\n", expected).start()
    at = expected.find(b"classname", expected.find(b"classname", entity) + 1)
    start = expected.rfind(b"\n", 0, at) + 1
    want = expected[start : expected.find(b"\n", at)].rstrip(b"\r").decode()
    j.key("Home", "shift+End")
    got = wait_until("the keys' selection to be offered", lambda: (lambda p: p if p != OTHER else None)(primary(j)))
    log(f"selected with the keys: {got!r}")
    check(got == want, f"the primary selection is {got!r}, not the line the keys selected ({want!r})")


if __name__ == "__main__":
    main("primary_selection", body)
