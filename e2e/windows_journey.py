#!/usr/bin/env python3
"""The Windows program under Wine, on an Xvfb display of its own, in a fresh Wine profile,
driven by real key events: a map opened by its typed path, Number Brushes, Go To Brush to
the last brush, Save: the file is what glyndora-number.exe prints for it. Then Tools >
Options sets both colours and the default folder; after File > Exit the registry holds the
four settings in their kinds; a second start shows them in Options, and the Open dialog
starts in the default folder.

Run by scripts/windows.sh; by hand: GLYNDORA_BUILD=build/windows python3 e2e/windows_journey.py
"""
import os
import re
import subprocess

import sys

from harness import Journey, build_dir, check, copy_map, log, read, run, wait_until

MAP = "q1/ew_q1_tjunc_matrix.map"
BG, FG = "#204060", "#c0a000"
KEY = r"HKEY_CURRENT_USER\Software\Quillmoor Software\Glyndora for Windows"


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class WineJourney(Journey):
    def __init__(self, name):
        super().__init__(name)
        self.wine_run = os.path.join(build_dir(), "wine-run")
        self.prefix = os.path.join(self.dir, "wineprefix")

    def env(self):
        env = super().env()
        env.update({"WINEPREFIX": self.prefix, "WINEDEBUG": "-all", "QT_QPA_PLATFORM": "windows"})
        return env

    def wine(self, *args, timeout=120):
        return subprocess.run([self.wine_run, *args], env=self.env(), capture_output=True, timeout=timeout)

    def start_windows_program(self):
        return self.start_program(self.wine_run, [os.path.join(build_dir(), "glyndora.exe")])

    def registry(self):
        out = self.wine("reg", "query", KEY + r"\Settings").stdout.decode("utf-8", "replace")
        values = {}
        for line in out.splitlines():
            m = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
            if m:
                values[m.group(1)] = (m.group(2), m.group(3).strip())
        return values


def options_fields(j):
    """Opens Tools > Options and returns its window."""
    j.key("alt+t")
    j.key("o")
    options = j.wait_window("Options")
    j.focus(options)
    return options


def choose_colour(j, options, html):
    j.type_colour(html)
    j.focus(options)


def body(j):
    log("a fresh Wine profile")
    j.wine("wineboot", "-i", timeout=300)
    path = copy_map(j, MAP, "a.map")
    expected = j.wine(os.path.join(build_dir(), "glyndora-number.exe"), windows_path(path)).stdout
    check(expected and expected != read(path), "glyndora-number.exe printed nothing new for the map")
    entity, brush = (int(n) for n in re.findall(rb"// \[QZ\] Brush (\d+)-(\d+)", expected)[-1])
    log(f"the last brush is {entity}-{brush}")

    j.start_windows_program()
    j.type_open_path(windows_path(path))
    j.key("Return")
    j.wait_gone("Open")
    j.focus_main()
    j.wait_title(lambda t: t.endswith(" - a.map"), "a.map to open", timeout=20)

    j.key("alt+n")  # Tools > Number Brushes
    # Go To Brush: OK has the focus; Cancel, And Brush (ticked with space), Entity, Brush.
    j.key("alt+g")
    go = j.wait_window("Go To Brush")
    j.focus(go)
    j.key("Tab", "Tab")
    j.key("space")
    j.key("Tab")
    j.type(str(entity))
    j.key("Tab")
    j.type(str(brush))
    j.key("Return")
    j.wait_gone("Go To Brush")
    j.focus_main()
    j.key("ctrl+s")
    wait_until("the map to be saved numbered", lambda: read(path) == expected, timeout=20)
    log("saved byte for byte as glyndora-number.exe prints it")
    # The selection is the last brush's comment: typing replaces exactly it.
    marker = b"// [QZ] Brush %d-%d" % (entity, brush)
    at = expected.rfind(marker)
    j.type("X")
    j.key("ctrl+s")
    replaced = expected[:at] + b"X" + expected[at + len(marker) :]
    data = wait_until("the second save", lambda: (lambda d: d if d != expected else None)(read(path)), timeout=20)
    check(data == replaced, "Go To Brush did not select the comment of the last brush")
    log(f"Go To Brush selected the comment of brush {entity}-{brush}")
    with open(path, "wb") as f:
        f.write(expected)

    maps_dir = os.path.join(j.dir, "maps folder")
    os.makedirs(maps_dir)
    options = options_fields(j)
    j.key("Tab", "Tab", "Tab")  # Cancel, Font..., the text colour's Choose Color...
    j.key("space")
    choose_colour(j, options, FG)
    j.key("Down")  # the background's Choose Color...
    j.key("space")
    choose_colour(j, options, BG)
    j.key("Up")
    j.key("Tab")  # the default folder
    j.key("ctrl+a")
    j.type(windows_path(maps_dir))
    j.key("Return")
    j.wait_gone("Options")
    j.exit_program()

    values = j.registry()
    log(f"registry: {values}")

    def colorref(html):
        r, g, b = int(html[1:3], 16), int(html[3:5], 16), int(html[5:7], 16)
        return "0x%x" % (r | g << 8 | b << 16)

    check(values.get("BgCol") == ("REG_DWORD", colorref(BG)), f"BgCol is {values.get('BgCol')}")
    check(values.get("FgCol") == ("REG_DWORD", colorref(FG)), f"FgCol is {values.get('FgCol')}")
    check(values.get("DefMapDir") == ("REG_SZ", windows_path(maps_dir)), f"DefMapDir is {values.get('DefMapDir')}")
    font = values.get("Font", ("", ""))
    check(font[0] == "REG_BINARY" and len(font[1]) == 120, f"Font is {font}")
    recent = j.wine("reg", "query", KEY + r"\Recent File List").stdout.decode("utf-8", "replace")
    check(windows_path(path) in recent, f"the recent-file list does not hold {windows_path(path)}:\n{recent}")

    j.start_windows_program()
    options = options_fields(j)
    shot = j.screenshot("options-again.png")
    x, y, w, h = j.geometry(options)
    crop = shot.crop(x, y, w, h)
    for html in (FG, BG):
        rgb = (int(html[1:3], 16), int(html[3:5], 16), int(html[5:7], 16))
        check(crop.count(rgb) > 100, f"the Options dialog shows no swatch of {html}")
    j.key("Escape")
    j.wait_gone("Options")
    j.focus_main()
    j.key("ctrl+o")
    dialog = j.wait_window("Open")
    log("the Open dialog is up; looking for the default folder in it")
    # The folder box of the dialog shows where it starts: typing a name alone opens it there.
    open(os.path.join(maps_dir, "b.map"), "wb").write(read(path))
    j.focus(dialog)
    j.type_into_name_box("b.map")
    j.key("Return")
    j.wait_gone("Open")
    j.focus_main()
    j.wait_title(lambda t: t.endswith(" - b.map"), "b.map from the default folder to open", timeout=20)
    j.exit_program()


if __name__ == "__main__":
    sys.exit(run("windows", body, kind=WineJourney))
