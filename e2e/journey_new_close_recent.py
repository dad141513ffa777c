#!/usr/bin/env python3
"""A new map, typed by hand, closed with File > Close and saved under a name when the
program asks; after File > Exit and a new start, the recent-file list opens it again."""
import os

from harness import check, log, main, read, wait_until

TYPED = '// typed by hand\n{\n"classname" "worldspawn"\n}'


def body(j):
    j.start_program()
    j.key("ctrl+n")  # File > New
    j.wait_title(lambda t: t.endswith(" - Map1"), 'the new map "Map1"')
    j.type(TYPED)

    j.key("alt+f")  # File > Close
    j.key("c")
    # "Save changes to Map1?" in a message box captioned with the program's name.
    question = wait_until(
        "the question about unsaved changes", lambda: [w for w in j.search("^Glyndora for Windows$") if w != j.main]
    )[0]
    j.focus(question)
    j.key("Return")  # Yes, the default button
    dialog = j.wait_window("Save As")
    j.focus(dialog)
    target = os.path.join(j.work, "typed.map")
    j.type_into_name_box(target)
    j.key("Return")
    j.wait_gone("Save As")
    j.focus_main()
    wait_until("typed.map to be written", lambda: os.path.exists(target))
    # A new map types its lines with CR LF.
    expected = TYPED.replace("\n", "\r\n").encode()
    check(read(target) == expected, f"typed.map holds {read(target)!r}, not {expected!r}")
    j.wait_title(lambda t: t == "Glyndora for Windows", "the map window to close")

    j.exit_program()  # File > Exit

    j.start_program()
    check(j.title() == "Glyndora for Windows", f"a map is open at start-up: {j.title()!r}")
    j.key("alt+f")
    j.key("1")  # the first recent file
    j.wait_title(lambda t: t.endswith(" - typed.map"), "typed.map to open from the recent-file list")
    log(j.title())
    before = os.stat(target).st_mtime_ns
    j.exit_program()
    check(
        read(target) == expected and os.stat(target).st_mtime_ns == before,
        "typed.map changed although it was only opened",
    )


if __name__ == "__main__":
    main("new_close_recent", body)
