#!/usr/bin/env python3
"""A map whose brushes all stand on one line of about 2 MB (a real map with its line ends
turned into spaces, many times over): it opens, the caret goes to the middle of the line and
to its end, twenty keys typed there all land, and Save writes the map back with exactly those
keys added. The time from the first key to the saved file is printed, to show that typed keys
do not queue up behind the line's layout."""
import os
import time

from harness import check, log, main, read, wait_until, MAPS

SOURCE = "q1/ew_q1_tjunc_matrix.map"


def body(j):
    with open(os.path.join(MAPS, SOURCE), "rb") as f:
        one = b" ".join(f.read().split())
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
    j.key("ctrl+End", "ctrl+Home")       # the whole map once, end to start
    j.key("End")
    typed = "abcdefghijklmnopqrst"
    started = time.monotonic()
    j.type(typed)
    j.key("ctrl+s")
    expected = line + typed.encode() + b"\n"
    wait_until("the typed keys to be saved", lambda: read(path) == expected, timeout=60)
    log(f"twenty keys typed at the end of a {len(line) >> 20} MB line and saved in "
        f"{time.monotonic() - started:.2f} s")
    j.screenshot("long-line.png")
    check(read(path) == expected, "the saved map is not the original with the typed keys")


if __name__ == "__main__":
    main("long_line", body)
