#!/usr/bin/env python3
"""The program on a Wayland compositor: weston's headless back end, started by the journey on
a runtime folder of its own, with a session bus of its own that carries the accessibility bus.
That compositor has no seat, so no key or click can reach the program: File > Open (the
folder and then the name written into the dialog's name box), Tools > Number Brushes, the
toolbar's Save and File > Exit are pressed as a screen reader presses them, over the
accessibility bus. The saved file must be what glyndora-number prints for the map. Skips only
when weston cannot start on the machine at all."""
import ctypes
import glob
import os
import select
import shutil
import signal
import subprocess
import sys
import time
import warnings

try:
    import gi
except ImportError:  # Debian's bindings (python3-gi) belong to Debian's own interpreter
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

from harness import (
    MAIN_TITLE,
    Journey,
    JourneyFailed,
    JourneySkipped,
    build_dir,
    check,
    copy_map,
    log,
    numbered,
    read,
    run,
    wait_until,
)

SOCKET = "glyndora-e2e"
PR_SET_CHILD_SUBREAPER = 36


class WaylandJourney(Journey):
    """A journey on weston's headless back end instead of Xvfb, driven over the accessibility
    bus. Leaving it ends the program, the compositor, both buses and whatever else was started
    with the journey's runtime folder."""

    bus_address = None  # the journey's session bus, once it runs

    def __enter__(self):
        signal.signal(signal.SIGTERM, self._on_signal)
        signal.signal(signal.SIGINT, self._on_signal)
        self.weston = self.bus = None
        # Daemons that leave their parent (the accessibility bus's) come to the journey, which
        # ends and reaps them.
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.runtime = os.path.join(self.home, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        try:
            self._start_weston()
            self._start_bus()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.program is not None and self.program.poll() is None:
            self._keep_failure_screenshot()
        self.kill_program()
        for process in (self.bus, self.weston):
            if process is not None and process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self._end_leftovers()
        return super().__exit__(kind, value, tb)

    def env(self):
        env = super().env()
        for name in ("DISPLAY", "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            env.pop(name, None)
        env.update(
            {
                "WAYLAND_DISPLAY": SOCKET,
                "QT_QPA_PLATFORM": "wayland",
                # Qt 6.4's Wayland input context reads the seat, which a headless weston does
                # not have, and crashes on the first line edit it draws; Qt's compose input
                # (the one of X11 without an input method) reads none.
                "QT_IM_MODULE": "compose",
            }
        )
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def _start_weston(self):
        check(shutil.which("weston") is not None, "weston is missing (bash scripts/setup.sh installs it)")
        out = open(os.path.join(self.dir, "weston.log"), "wb")
        # --debug offers the screenshot protocol; the pixman renderer draws what it shows.
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--width=1280", "--height=800"]
            + ["--use-pixman", "--idle-time=0", "--debug"],
            env=self.env(),
            cwd=self.dir,
            stdout=out,
            stderr=out,
            start_new_session=True,
        )
        socket = os.path.join(self.runtime, SOCKET)

        def listening():
            if self.weston.poll() is not None:
                with open(os.path.join(self.dir, "weston.log"), "rb") as f:
                    tail = f.read().decode(errors="replace").strip().splitlines()[-3:]
                raise JourneySkipped(f"weston cannot start here (status {self.weston.returncode}): {' | '.join(tail)}")
            return os.path.exists(socket)

        wait_until("weston's socket", listening, timeout=15)

    def _start_bus(self):
        # The session bus on the runtime folder; asking it for the accessibility bus starts
        # that one (at-spi-bus-launcher), and IsEnabled tells programs a reader is running.
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--address=unix:path={self.runtime}/bus", "--print-address=1"],
            env=self.env(),
            stdout=subprocess.PIPE,
            stderr=open(os.path.join(self.dir, "dbus.log"), "wb"),
            start_new_session=True,
        )
        ready, _, _ = select.select([self.bus.stdout], [], [], 15)
        check(ready, "the session bus did not start within 15 s")
        self.bus_address = self.bus.stdout.readline().decode().strip()
        check(self.bus_address, "the session bus named no address")
        result = subprocess.run(
            ["dbus-send", f"--bus={self.bus_address}", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
            + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled"]
            + ["variant:boolean:true"],
            capture_output=True,
            timeout=30,
        )
        check(result.returncode == 0, f"the accessibility bus did not start: {result.stderr.decode(errors='replace')}")

    def _end_leftovers(self):
        """Ends every process that still has the journey's runtime folder (the accessibility
        bus and its registry, the compositor's clients), should one outlive its parent."""
        mark = f"XDG_RUNTIME_DIR={self.runtime}".encode()

        def left():
            found = []
            for proc in glob.glob("/proc/[0-9]*"):
                pid = int(proc.rsplit("/", 1)[1])
                try:
                    with open(proc + "/environ", "rb") as f:
                        if pid != os.getpid() and mark in f.read().split(b"\0"):
                            found.append(pid)
                except OSError:
                    pass
            return found

        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in left():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while left() and time.monotonic() < deadline:
                time.sleep(0.05)
            if not left():
                break
        while True:
            try:
                if os.waitpid(-1, os.WNOHANG)[0] == 0:
                    break
            except ChildProcessError:
                break

    def screenshot(self, save_as="wayland.png"):
        """The compositor's whole output as a PNG in the journey's folder (weston-screenshooter
        writes it to its working folder); returns its path, or None when none was written."""
        before = set(glob.glob(os.path.join(self.dir, "wayland-screenshot-*.png")))
        subprocess.run(["weston-screenshooter"], env=self.env(), cwd=self.dir, capture_output=True, timeout=30)
        made = sorted(set(glob.glob(os.path.join(self.dir, "wayland-screenshot-*.png"))) - before)
        if not made:
            return None
        path = os.path.join(self.dir, save_as)
        os.replace(made[-1], path)
        return path

    def _keep_failure_screenshot(self):
        if self.weston is None or self.weston.poll() is not None:
            return
        folder = os.environ.get("GLYNDORA_E2E_OUT", os.path.join(build_dir(), "e2e-failures"))
        path = self.screenshot()
        if path:
            os.makedirs(folder, exist_ok=True)
            shutil.copyfile(path, os.path.join(folder, f"{self.name}.png"))
            log(f"screen at the failure: {os.path.join(folder, f'{self.name}.png')}")

    def start_program(self, path=None, args=()):
        """Starts the program and waits until the accessibility bus shows its main window."""
        self.launch_program(path, args)
        self.reader = Reader(self)
        self.main = self.reader.wait_for(lambda: self.reader.window(MAIN_TITLE), "the main window", timeout=20)
        return self.main


class Reader:
    """The program as a screen reader sees it: its windows, their controls and the actions
    of those, through libatspi on the journey's accessibility bus."""

    def __init__(self, journey):
        self.journey = journey
        # libatspi finds the accessibility bus through the session bus named here.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = journey.bus_address
        for name in ("DISPLAY", "AT_SPI_BUS_ADDRESS"):
            os.environ.pop(name, None)
        gi.require_version("Atspi", "2.0")
        # The name that Qt gives an action ("Press"), not the translated one; libatspi 2.46
        # calls its reader deprecated and has no other.
        warnings.filterwarnings("ignore", "Atspi.Action.get_action_name is deprecated", DeprecationWarning)
        from gi.repository import Atspi, GLib

        self.Atspi, self.GLib = Atspi, GLib
        self.application = None

    def app(self):
        if self.application is None:
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                try:
                    if child is not None and child.get_process_id() == self.journey.program.pid:
                        child.set_cache_mask(self.Atspi.Cache.NONE)  # read everything fresh
                        self.application = child
                except self.GLib.Error:
                    pass
        return self.application

    def wait_for(self, find, what, timeout=10):
        def found():
            if self.journey.program.poll() is not None:
                raise JourneyFailed(
                    f"the program ended with status {self.journey.program.returncode}\n{self.journey.program_log()}"
                )
            try:
                return find()
            except self.GLib.Error:  # a window going away while it is read
                return None

        return wait_until(what, found, timeout=timeout, interval=0.1)

    def window(self, prefix):
        """A top-level window (frame or dialog) whose name starts with prefix."""
        app = self.app()
        if app is None:
            return None
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and (child.get_name() or "").startswith(prefix):
                return child
        return None

    def find(self, root, role, name, depth=8):
        """The first control below root of the role (its name, as "push button") and name."""
        if root is None or depth < 0:
            return None
        for i in range(root.get_child_count()):
            child = root.get_child_at_index(i)
            if child is None:
                continue
            if child.get_role_name() == role and child.get_name() == name:
                return child
            hit = self.find(child, role, name, depth - 1)
            if hit is not None:
                return hit
        return None

    def control(self, window, role, name, timeout=10):
        return self.wait_for(lambda: self.find(window, role, name), f'the {role} "{name}"', timeout)

    def press(self, control, what, opens_modal=False):
        """Presses an enabled control through its action; waits until it is enabled first.
        A control that opens a modal dialog answers only when the dialog closes: its call is
        let go after a second, and the caller waits for the dialog."""

        def action():
            Action = self.Atspi.Action
            names = [Action.get_action_name(control, i) for i in range(Action.get_n_actions(control))]
            return names.index("Press") + 1 if "Press" in names else None

        index = self.wait_for(action, f"{what} to be enabled") - 1
        log(f"press {what}")
        if not opens_modal:
            check(self.Atspi.Action.do_action(control, index), f"{what} refused its action")
            return
        self.Atspi.set_timeout(1000, 0)
        try:
            self.Atspi.Action.do_action(control, index)
        except self.GLib.Error:
            pass
        finally:
            self.Atspi.set_timeout(20000, 0)


def menu_item(r, window, menu, item):
    """The item of a menu of the window's menu bar, as a reader finds it (the menu unopened)."""
    return r.control(r.control(window, "menu item", menu), "menu item", item)


def body(j):
    path = copy_map(j, "q1/ew_q1_tjunc_matrix.map", "a.map")
    original = read(path)
    expected = numbered(path)
    check(expected != original, "glyndora-number changed nothing; the fixture is wrong")
    j.start_program()
    r = j.reader

    r.press(menu_item(r, j.main, "File", "Open..."), "File > Open", opens_modal=True)
    dialog = r.wait_for(lambda: r.window("Open"), "the Open dialog")
    # The folder first, then the name, as typed: in a window without the keyboard focus
    # (there is no seat) the dialog puts a typed path that names a file in its list back
    # as the bare name, read against the folder it shows.
    name_box = r.control(dialog, "text", "File name:")
    for text in (j.work, "a.map"):
        check(r.Atspi.EditableText.set_text_contents(name_box, text), "the name box took no text")
        r.press(r.control(dialog, "push button", "Open"), "the dialog's Open")
        if text == j.work:
            r.control(dialog, "combo box", j.work)  # Look in: the folder entered
    r.wait_for(lambda: not r.window("Open"), "the Open dialog to close")
    r.wait_for(lambda: (j.main.get_name() or "").endswith(" - a.map"), "the map's window")

    r.press(menu_item(r, j.main, "Tools", "Number Brushes"), "Tools > Number Brushes")
    check(read(path) == original, "Number Brushes wrote the file")
    # The toolbar's Save, pressed once the toolbar shows it enabled for the map.
    r.press(r.control(r.control(j.main, "tool bar", "Toolbar"), "push button", "Save"), "Save")
    wait_until("a.map to be saved numbered", lambda: read(path) == expected)
    shot = j.screenshot()
    log(f"screenshot: {'taken' if shot else 'none (weston-screenshooter wrote no file)'}")

    r.press(menu_item(r, j.main, "File", "Exit"), "File > Exit", opens_modal=True)
    status = j.wait_program_exit()
    check(status == 0, f"the program ended with status {status} after File > Exit")


if __name__ == "__main__":
    sys.exit(run("wayland", body, kind=WaylandJourney))
