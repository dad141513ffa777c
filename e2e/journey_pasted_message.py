#!/usr/bin/env python3
"""A compiler's message pasted into Go To Brush's entity field: the dialog fills both numbers
and the box, and OK selects that brush's comment. Typing over the selection and saving shows
which comment was selected."""
import re
import subprocess

from harness import JourneyFailed, check, copy_map, log, main, numbered, read, wait_until


def body(j):
    path = copy_map(j, "q1/ew_light_general.map", "dm.map")
    original = read(path)
    expected = numbered(path)
    # A brush of an entity other than the world, so that both numbers count.
    found = re.search(rb"// \[QZ\] Brush ([1-9]\d*)-([1-9]\d*)\b", expected)
    check(found, "the numbered map has no brush of a later entity")
    entity, brush = int(found.group(1)), int(found.group(2))
    message = f"[ 45%]  WARNING: Entity {entity} (func_group), Brush {brush}: mixed face contents"
    log(f"pasting: {message}")

    j.start_program()
    j.open_files(j.work, ["dm.map"])
    j.wait_title(lambda t: t.endswith(" - dm.map"), "the map window to be active")
    j.key("alt+n")  # Tools > Number Brushes

    # xclip stays behind as the clipboard's owner until another client takes it.
    subprocess.run(
        ["xclip", "-i", "-selection", "clipboard"], input=message.encode(), env=j.env(), check=True, timeout=10
    )
    wait_until("xclip to own the clipboard", lambda: j.clipboard() == message)

    j.key("alt+g")
    dialog = j.wait_window("Go To Brush")
    j.focus(dialog)
    j.key("Tab", "Tab", "Tab")  # OK has the focus: Cancel, And Brush, then the Entity box
    j.key("ctrl+a", "ctrl+v", "Return")
    j.wait_gone("Go To Brush")
    j.focus_main()

    j.type("X")
    j.key("ctrl+s")
    marker = found.group(0)
    replaced = expected[: found.start()] + b"X" + expected[found.start() + len(marker) :]

    data = wait_until("the save", lambda: (lambda d: d if d != original else None)(read(path)))
    if data != replaced:
        j.screenshot("pasted-message.png")
        line = data[: data.find(b"X") + 40].splitlines()[-1:] if b"X" in data else []
        raise JourneyFailed(f"Go To Brush did not select Brush {entity}-{brush} (line with X: {line})")


if __name__ == "__main__":
    main("pasted_message", body)
