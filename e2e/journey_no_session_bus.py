#!/usr/bin/env python3
"""Without a session bus the program starts none of its own: no bus daemon started for the
display is left once the program has ended (the bus library would start one and leave it
running). Needs dbus-launch (package dbus-x11), which is what starts such a daemon."""
import glob
import os
import shutil
import signal

from harness import check, log, main


def daemons_of(display):
    """The bus daemons (and the dbus-launch that watches each) whose environment names the display."""
    found = []
    for proc in glob.glob("/proc/[0-9]*"):
        try:
            with open(proc + "/cmdline", "rb") as f:
                command = f.read().split(b"\0")[0]
                if not command.endswith((b"dbus-daemon", b"dbus-launch")):
                    continue
            with open(proc + "/environ", "rb") as f:
                if f"DISPLAY={display}".encode() in f.read().split(b"\0"):
                    found.append(int(proc.rsplit("/", 1)[1]))
        except OSError:
            pass
    return found


def body(j):
    check(shutil.which("dbus-launch") is not None, "dbus-launch is missing (bash scripts/setup.sh installs it)")
    # No session bus: none in the environment, none at the journey's own runtime folder.
    plain_env = j.env
    j.env = lambda: {k: v for k, v in plain_env().items() if k != "DBUS_SESSION_BUS_ADDRESS"}
    # Only daemons that appear during this run count: a display number may have been used before.
    earlier = set(daemons_of(j.display))
    j.start_program()
    j.key("ctrl+n")
    j.wait_title(lambda t: t == "Glyndora for Windows - Map1", "the new map Map1")
    j.exit_program()
    left = sorted(set(daemons_of(j.display)) - earlier)
    log(f"bus processes of the display after the program: {left}")
    for pid in left:  # the program's leftovers go with the journey
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    check(not left, f"the program left {len(left)} bus process(es) running: {left}")


if __name__ == "__main__":
    main("no_session_bus", body)
