#!/usr/bin/env python3
"""Open, Number Brushes and save of one generated map in the Linux program and in the
Windows program under Wine, in one run, each on its own Xvfb display with real keys; prints
the seconds of each step and the ratio Wine / Linux.

Usage: python3 bench/windows_e2e_bench.py [--mb 16] [linux build] [windows build]
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
sys.path.insert(0, HERE)

import harness  # noqa: E402
from harness import Journey, check, read, wait_until  # noqa: E402
from e2e_bench import generate  # noqa: E402
from windows_journey import WineJourney, windows_path  # noqa: E402


def steps(j, path, typed_path, start):
    start()
    figures = {}
    j.type_open_path(typed_path)
    started = time.monotonic()
    j.key("Return")
    j.wait_title(lambda t: t.endswith(" - big.map"), "big.map to open", timeout=300)
    figures["open"] = time.monotonic() - started
    j.focus_main()
    # A dialog opens only once the command before it has finished.
    started = time.monotonic()
    j.key("alt+n", "alt+g")
    j.wait_window("Go To Brush", timeout=300)
    figures["number brushes"] = time.monotonic() - started
    j.key("Escape")
    j.wait_gone("Go To Brush")
    j.focus_main()
    before = os.stat(path).st_mtime_ns
    started = time.monotonic()
    j.key("ctrl+s")
    wait_until("the save", lambda: os.stat(path).st_mtime_ns != before, timeout=300, interval=0.01)
    figures["save"] = time.monotonic() - started
    j.kill_program()
    return figures, read(path)


def run(kind, build, megabytes):
    os.environ["GLYNDORA_BUILD"] = os.path.abspath(build)
    cls = WineJourney if kind == "wine" else Journey
    with cls("bench-" + kind) as j:
        path = os.path.join(j.work, "big.map")
        size, _ = generate(path, megabytes)
        if kind == "wine":
            j.wine("wineboot", "-i", timeout=300)
            return size, steps(j, path, windows_path(path), j.start_windows_program)
        return size, steps(j, path, path, j.start_program)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mb", type=int, default=16)
    parser.add_argument("linux", nargs="?", default="build/release")
    parser.add_argument("windows", nargs="?", default="build/windows")
    args = parser.parse_args()
    size, (linux, linux_saved) = run("linux", args.linux, args.mb)
    _, (wine, wine_saved) = run("wine", args.windows, args.mb)
    check(linux_saved == wine_saved, "the two programs saved different bytes")
    print(f"map: {size / 1e6:.1f} MB; both saves byte for byte the same")
    for step in linux:
        print(
            f"{step:>15}: Linux {linux[step]:7.3f} s, Wine {wine[step]:7.3f} s, Wine / Linux {wine[step] / linux[step]:5.2f}"
        )


if __name__ == "__main__":
    try:
        main()
    except harness.JourneyFailed as failure:
        print(f"bench failed: {failure}", file=sys.stderr)
        sys.exit(1)
