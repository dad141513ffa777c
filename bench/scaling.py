#!/usr/bin/env python3
"""The scaling table: the real program on the X11 platform (xcb, on an Xvfb display of its
own) at several map sizes, every step as a ratio to its baseline measured in the same run
(see bench_scaling.cpp), and the peak resident memory above the program's own after each
step, as a multiple of the map's size. Sizes run one after the other; each map is deleted
when its run ends. Prints a Markdown table.

Usage: python3 bench/scaling.py [--sizes 4,16,64,256] [--platform xcb] [build folder]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

STEPS = [  # (column, key of the time, key of the baseline)
    ("open", "open", "load_base"),
    ("Number Brushes", "number", "load_base"),
    ("Go To Brush, last", "goto", "search_base"),
    ("Find, last hit", "find", "search_base"),
    ("key near the end", "key", "key_base"),
    ("Save", "save", "save_base"),
]
MEMORY = ["open", "number", "goto", "find", "key", "undo", "save"]


def parse(line):
    return {k: float(v) for k, v in (item.split("=", 1) for item in line.split())}


def run(command, env):
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=1800)
    lines = [line for line in result.stdout.splitlines() if "=" in line]
    if result.returncode != 0 or not lines:
        raise SystemExit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr[-2000:]}")
    return parse(lines[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sizes", default="4,16,64,256")
    parser.add_argument("--platform", default="xcb", help="xcb under Xvfb, or offscreen")
    parser.add_argument("build", nargs="?", default=os.path.join(harness.ROOT, "build", "release"))
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "bench", "bench_scaling")
    if not os.access(program, os.X_OK):
        raise SystemExit(f"{program} is not built")

    rows = []
    with harness.Journey("scaling") as j:
        env = j.env()
        env["QT_QPA_PLATFORM"] = args.platform
        work = tempfile.mkdtemp(prefix="glyndora-scaling-", dir=j.work)
        try:
            for mb in [int(s) for s in args.sizes.split(",")]:
                base = run([program, "baseline", str(mb), work], env)
                got = run([program, "program", work], env)
                rows.append((mb, base, got))
                print(f"{mb} MB done", file=sys.stderr, flush=True)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    print(
        f"Platform: {args.platform}. Each step as a multiple of its baseline (best of 3); memory: peak resident "
        "size above the program's own before the map, as a multiple of the map's size.\n"
    )
    head = ["map"] + [name for name, _, _ in STEPS] + ["peak memory (step)"]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for mb, base, got in rows:
        cells = [f"{got['bytes'] / 1e6:.0f} MB"]
        for _, key, baseline in STEPS:
            value = base[baseline] if baseline in base else got[baseline]
            cells.append(f"{got[key] / value:.2f}")
        worst = max(MEMORY, key=lambda step: got[f"mem_{step}"])
        cells.append(f"{got[f'mem_{worst}']:.2f} ({worst})")
        print("| " + " | ".join(cells) + " |")
    print(
        "\nBaselines: open and Number Brushes: readAll + SCI_SETTEXT in a bare shown widget; Go To Brush and "
        "Find: string_view::find of the comment + one repaint of the view; key: the same key near the end of the map's first 64 KiB in the bare "
        "widget; Save: the bytes written with QSaveFile."
    )
    print("\n| map | load | search + repaint | key (bare, 64 KiB) | save |")
    print("|---|---|---|---|---|")
    for mb, base, got in rows:
        print(
            f"| {got['bytes'] / 1e6:.0f} MB | {base['load_base'] * 1e3:.0f} ms | {got['search_base'] * 1e3:.1f} ms | "
            f"{base['key_base'] * 1e3:.1f} ms | {base['save_base'] * 1e3:.0f} ms |"
        )
    print(
        "\nPeak memory after each step (x the map): "
        + "; ".join(
            f"{got['bytes'] / 1e6:.0f} MB: " + ", ".join(f"{s} {got['mem_' + s]:.2f}" for s in MEMORY)
            for _, _, got in rows
        )
    )


if __name__ == "__main__":
    main()
