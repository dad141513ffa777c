#!/usr/bin/env python3
"""A map whose brushes all stand on one line of about 2 MB (a real map without its comments,
its line ends turned into spaces, many times over): it opens, the caret goes to the map's end,
back to its start and to the line's end, twenty keys typed there all land, and Save writes the
map back with exactly those keys added. The time from the first key to the saved file is
printed, to show that typed keys do not queue up behind the line's layout."""
import os
import time

from harness import check, log, main, read, wait_until, MAPS

SOURCE = "q1/ew_q1_tjunc_matrix.map"


def body(j):
    with open(os.path.join(MAPS, SOURCE), "rb") as f:
        # Its comment lines go: joined to the rest, they would make the whole line a comment.
        text = b"\n".join(line for line in f.read().split(b"\n") if not line.lstrip().startswith(b"//"))
    one = b" ".join(text.split())
    line = b""
    while len(line) < 2 << 20:
        line += one + b" "
    original = line + b"\n"
    path = os.path.join(j.work, "long.map")
    with open(path, "wb") as f:
        f.write(original)

    j.start_program()
    j.open_files(j.work, ["long.map"])
    j.wait_title(lambda t: t.endswith(" - long.map"), "the long map's window")
    j.key("ctrl+End", "ctrl+Home")  # the whole map once, end to start
    j.key("End")
    typed = "abcdefghijklmnopqrst"
    started = time.monotonic()
    j.type(typed)
    j.key("ctrl+s")
    expected = line + typed.encode() + b"\n"
    wait_until("the typed keys to be saved", lambda: read(path) == expected, timeout=60)
    log(
        f"twenty keys typed at the end of a {len(line) >> 20} MB line and saved in "
        f"{time.monotonic() - started:.2f} s"
    )
    j.screenshot("long-line.png")
    check(read(path) == expected, "the saved map is not the original with the typed keys")


if __name__ == "__main__":
    main("long_line", body)
