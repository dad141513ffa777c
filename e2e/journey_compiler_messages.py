#!/usr/bin/env python3
"""A compile log pasted into Tools > Compiler Messages: Enter on its brush's message selects
that brush's opening line in the map. Typing over the selection and saving shows which line
was selected; glyndora-number --locate names the line it must be."""
import re
import subprocess

from harness import JourneyFailed, check, copy_map, executable, log, main, numbered, read, wait_until


def body(j):
    path = copy_map(j, "q1/ew_light_general.map", "dm.map")
    original = read(path)
    # A brush of an entity other than the world, as the numbering counts them.
    found = re.search(rb"// \[QZ\] Brush ([1-9]\d*)-([1-9]\d*)\b", numbered(path))
    check(found, "the numbered map has no brush of a later entity")
    entity, brush = int(found.group(1)), int(found.group(2))
    message = f"Entity {entity} (func_group), Brush {brush}: mixed face contents"
    located = subprocess.run(
        [executable("glyndora-number"), "--locate", path, message], capture_output=True, check=True, timeout=60
    ).stdout.decode()
    # "MAP:LINE:COLUMN: message"
    line = int(located[len(path) + 1 :].split(":")[0])
    lines = original.split(b"\n")
    log(f"pasting a log whose brush message names line {line}: {lines[line - 1]!r}")
    compile_log = (
        "[ 12%] ParseShaderFile(): scripts/base.shader, line 12: unknown token\n"
        "Entity 900 (light) has no origin\n" + message + "\n"
    )

    j.start_program()
    j.open_files(j.work, ["dm.map"])
    j.wait_title(lambda t: t.endswith(" - dm.map"), "the map window to be active")

    subprocess.run(
        ["xclip", "-i", "-selection", "clipboard"], input=compile_log.encode(), env=j.env(), check=True, timeout=10
    )
    wait_until("xclip to own the clipboard", lambda: j.clipboard() == compile_log)

    j.key("alt+m")  # Tools > Compiler Messages
    dialog = j.wait_window("Compiler Messages")
    j.focus(dialog)
    j.key("ctrl+v")  # the log field has the focus
    j.key("Tab", "Tab")  # Open Log..., then the list of messages
    j.key("Return")
    j.wait_gone("Compiler Messages")
    j.focus_main()

    j.type("X")
    j.key("ctrl+s")
    expected = b"\n".join(
        lines[: line - 1] + [b"X" + (b"\r" if lines[line - 1].endswith(b"\r") else b"")] + lines[line:]
    )
    data = wait_until("the save", lambda: (lambda d: d if d != original else None)(read(path)))
    if data != expected:
        j.screenshot("compiler-messages.png")
        at = data.find(b"X")
        raise JourneyFailed(f"Enter did not select line {line} (around X: {data[max(0, at - 40) : at + 40]!r})")


if __name__ == "__main__":
    main("compiler_messages", body)
