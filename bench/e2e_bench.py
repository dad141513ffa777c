#!/usr/bin/env python3
"""End-to-end speed of the real program under Xvfb on a generated map of about 60 MB:
open it (File > Open), number it (Alt+N), go to its last brush (Alt+G), find that brush's
comment from the top (Ctrl+F, Find Next), save it (Ctrl+S); and the program's peak resident
memory after each step, as a multiple of the map's size.
Each step is timed from its key to the first sign that it finished, and set against
baselines measured in the same run: reading the file (cat to /dev/null) and numbering it
with glyndora-number to /dev/null. No time is asserted; the figures are printed.

Usage: python3 bench/e2e_bench.py [--mb 60] [build folder]   (default build/release)
"""
import argparse
import hashlib
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import Journey, JourneyFailed, check, wait_until  # noqa: E402


def brush(rng, x, y, z, size):
    """A six-plane axis-aligned brush in the standard plane format."""
    x1, y1, z1 = x + size, y + size, z + size
    tex = rng.choice(("city4_6", "wizmet1_2", "ground1_6", "sky1", "tech06_1"))
    planes = [
        ((x, y, z), (x, y + 1, z), (x, y, z + 1)),
        ((x, y, z), (x, y, z + 1), (x + 1, y, z)),
        ((x, y, z), (x + 1, y, z), (x, y + 1, z)),
        ((x1, y1, z1), (x1, y1 + 1, z1), (x1 + 1, y1, z1)),
        ((x1, y1, z1), (x1 + 1, y1, z1), (x1, y1, z1 + 1)),
        ((x1, y1, z1), (x1, y1, z1 + 1), (x1, y1 + 1, z1)),
    ]
    lines = ["{"]
    for a, b, c in planes:
        lines.append("( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1" % (*a, *b, *c, tex))
    lines.append("}")
    return lines


def generate(path, megabytes):
    """A world entity with tens of thousands of brushes, then thousands of small entities;
    CR LF line ends. Returns (bytes, brushes of the world entity)."""
    rng = random.Random(1)
    target = megabytes * 1_000_000
    out = ["{", '"classname" "worldspawn"', '"wad" "gfx/base.wad"']
    size = 0
    world = 0
    while size < target * 0.85:
        block = brush(
            rng,
            rng.randrange(-4096, 4096, 8),
            rng.randrange(-4096, 4096, 8),
            rng.randrange(-1024, 1024, 8),
            rng.choice((8, 16, 32, 64)),
        )
        out += block
        size += sum(len(line) + 2 for line in block)
        world += 1
    out.append("}")
    n = 0
    while size < target:
        n += 1
        if n % 4:
            block = [
                "{",
                '"classname" "light"',
                '"light" "%d"' % rng.randrange(100, 400),
                '"origin" "%d %d %d"'
                % (rng.randrange(-4096, 4096), rng.randrange(-4096, 4096), rng.randrange(-1024, 1024)),
                "}",
            ]
        else:
            block = ["{", '"classname" "func_door"', '"angle" "%d"' % rng.choice((0, 90, 180, 270))]
            block += brush(rng, rng.randrange(-4096, 4096, 8), 0, 0, 32) + ["}"]
        out += block
        size += sum(len(line) + 2 for line in block)
    data = ("\r\n".join(out) + "\r\n").encode()
    with open(path, "wb") as f:
        f.write(data)
    return len(data), world


def timed(command, **kw):
    started = time.monotonic()
    subprocess.run(command, check=True, **kw)
    return time.monotonic() - started


def peak(j):
    """The program's peak resident size so far, in KiB."""
    with open(f"/proc/{j.program.pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def finished(j, started, timeout=180):
    """Seconds since started once the program takes commands again: Go To Line's dialog
    opens only after the command before it has finished. The dialog is closed again."""
    j.focus_main()
    j.key("alt+l")
    j.wait_window("Go To Line", timeout=timeout)
    elapsed = time.monotonic() - started
    j.key("Escape")
    j.wait_gone("Go To Line")
    j.focus_main()
    return elapsed


def body(j, megabytes):
    path = os.path.join(j.work, "big.map")
    size, world = generate(path, megabytes)
    print(f"map: {size / 1e6:.1f} MB, {world} world brushes, CR LF")
    number = harness.executable("glyndora-number")

    with open(os.devnull, "wb") as null:
        timed(["cat", path], stdout=null)  # warm the page cache
        cat = min(timed(["cat", path], stdout=null) for _ in range(3))
        cli = min(timed([number, path], stdout=null) for _ in range(2))
    expected = hashlib.sha256(subprocess.run([number, path], capture_output=True, check=True).stdout).hexdigest()

    j.start_program()
    figures = {}

    j.type_open_path(path)
    started = time.monotonic()
    j.key("Return")
    j.wait_title(lambda t: t.endswith(" - big.map"), "big.map to open", timeout=120)
    figures["open"] = time.monotonic() - started
    figures["open, ready"] = finished(j, started)
    memory = {"open": peak(j)}
    j.focus_main()

    # What the harness itself costs in a step that ends in a dialog: the same keys and waits
    # with Go To Brush cancelled.
    j.key("alt+g")
    dialog = j.wait_window("Go To Brush")
    j.focus(dialog)
    started = time.monotonic()
    j.key("Escape")
    j.wait_gone("Go To Brush")
    overhead = finished(j, started)

    # A dialog opens only once the command before it has finished.
    started = time.monotonic()
    j.key("alt+n", "alt+g")
    dialog = j.wait_window("Go To Brush", timeout=180)
    figures["number"] = time.monotonic() - started
    memory["number"] = peak(j)

    j.focus(dialog)
    j.key("Tab", "Tab", "space", "Tab")  # And Brush, then Entity
    j.type("0")
    j.key("Tab", "ctrl+a")
    j.type(str(world - 1))  # the last world brush
    started = time.monotonic()
    j.key("Return")
    j.wait_gone("Go To Brush", timeout=60)
    figures["go to last brush"] = finished(j, started)

    memory["go to last brush"] = peak(j)

    # Find from the top of the map to the last brush's comment, the dialog's own field
    # filled with it; Escape closes the dialog once Find Next has finished.
    comment = "// [QZ] Brush 0-%d" % (world - 1)
    j.key("ctrl+Home")
    j.key("ctrl+f")
    dialog = j.wait_window("Find")
    j.focus(dialog)
    j.key("ctrl+a")
    j.type(comment)
    started = time.monotonic()
    j.key("Return", "Escape")
    j.wait_gone("Find", timeout=60)
    figures["find last brush"] = finished(j, started)
    memory["find"] = peak(j)

    before = os.stat(path).st_mtime_ns
    started = time.monotonic()
    j.key("ctrl+s")
    wait_until("the save", lambda: os.stat(path).st_mtime_ns != before, timeout=180, interval=0.01)
    figures["save"] = time.monotonic() - started
    memory["save"] = peak(j)
    with open(path, "rb") as f:
        check(
            hashlib.sha256(f.read()).hexdigest() == expected, "the saved map differs from what glyndora-number prints"
        )

    # A map whose text is one 2 MB line (a part of the big map with its line ends turned into
    # spaces), opened in the same program, to its caption and until it takes the next command.
    long_path = os.path.join(j.work, "long.map")
    with open(path, "rb") as f:
        line = f.read(2 << 20).replace(b"\r\n", b" ")
    with open(long_path, "wb") as f:
        f.write(line)
    j.type_open_path(long_path)
    started = time.monotonic()
    j.key("Return")
    j.wait_title(lambda t: t.endswith(" - long.map") or "long.map" in t, "long.map to open", timeout=120)
    long_open = time.monotonic() - started
    long_ready = finished(j, started)
    j.kill_program()

    print(
        f"one {len(line) / 1e6:.1f} MB line: open {long_open:.3f} s to its caption "
        f"({long_open / figures['open']:.2f} x the big map's), {long_ready:.3f} s until the next command "
        f"({long_ready / figures['open, ready']:.2f} x the big map's)"
    )
    print(
        f"baseline: cat {cat:.3f} s ({size / 1e6 / cat:.0f} MB/s), "
        f"glyndora-number to /dev/null {cli:.3f} s ({size / 1e6 / cli:.0f} MB/s)"
    )
    for step, seconds in figures.items():
        print(
            f"{step:>17}: {seconds:7.3f} s  = {seconds / cat:7.1f} x cat, {seconds / cli:5.2f} x glyndora-number"
            f"  ({size / 1e6 / seconds:.0f} MB/s)"
        )
    print(
        f"(each step includes key sending and polling: {overhead:.3f} s for the keys and waits of Go To Brush "
        f"with Cancel; above that, Go To Brush took {figures['go to last brush'] - overhead:.3f} s and Find "
        f"{figures['find last brush'] - overhead:.3f} s)"
    )
    print(
        "peak resident memory of the program: "
        + ", ".join(f"after {step} {kib * 1024 / size:.2f} x" for step, kib in memory.items())
        + " the map"
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mb", type=int, default=60)
    parser.add_argument("build", nargs="?")
    args = parser.parse_args()
    if args.build:
        os.environ["GLYNDORA_BUILD"] = os.path.abspath(args.build)
    try:
        with Journey("bench") as j:
            body(j, args.mb)
    except JourneyFailed as failure:
        print(f"bench failed: {failure}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
