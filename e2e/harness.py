"""What the end-to-end journeys share: an Xvfb display of their own, the program started on
it with a fresh profile, real key events from xdotool, and screenshots read as pixels.

Nothing here needs a window manager: windows are found by name (xdotool search --name),
and the input focus is given back to the main window by hand after a dialog closes. A
journey that needs one (to maximise, to have windows closed from outside) starts openbox
with start_window_manager().
"""
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.environ.get("GLYNDORA_MAPS", os.path.join(ROOT, "tests", "maps"))
MAIN_TITLE = "Glyndora for Windows"
SCREEN = (1280, 800)


class JourneyFailed(Exception):
    pass


class JourneySkipped(Exception):
    """The machine cannot run the journey at all (the reason says why); run() exits with SKIPPED."""


SKIPPED = 77  # the exit status of a skipped journey, as e2e/run.sh counts it


def build_dir():
    """The build folder under test: $GLYNDORA_BUILD, else build/release."""
    path = os.environ.get("GLYNDORA_BUILD", os.path.join(ROOT, "build", "release"))
    return os.path.abspath(path)


def executable(name):
    path = os.path.join(build_dir(), name)
    if not os.access(path, os.X_OK):
        raise JourneyFailed(f"{path} is not built")
    return path


def log(message):
    print(f"    {message}", flush=True)


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def wait_until(what, predicate, timeout=10.0, interval=0.05):
    """Polls predicate() until it returns something true; that value is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise JourneyFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB screenshot: width, height and 3 bytes a pixel, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        # P6 <width> <height> <maxval> then the pixels; the header may hold comments.
        tokens, pos = [], 0
        while len(tokens) < 4:
            while blob[pos : pos + 1].isspace():
                pos += 1
            if blob[pos : pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end : end + 1].isspace():
                end += 1
            tokens.append(blob[pos:end])
            pos = end
        pos += 1
        if tokens[0] != b"P6" or int(tokens[3]) != 255:
            raise JourneyFailed("screenshot is not an 8-bit PPM")
        width, height = int(tokens[1]), int(tokens[2])
        return Image(width, height, blob[pos : pos + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i : i + 3])

    def crop(self, x, y, w, h):
        x, y = max(0, x), max(0, y)
        w, h = min(w, self.width - x), min(h, self.height - y)
        rows = [self.data[((y + r) * self.width + x) * 3 : ((y + r) * self.width + x + w) * 3] for r in range(h)]
        return Image(w, h, b"".join(rows))

    def count(self, rgb):
        target = bytes(rgb)
        return sum(1 for i in range(0, len(self.data), 3) if self.data[i : i + 3] == target)

    def bounding_box(self, rgb):
        """(x0, y0, x1, y1) of the pixels of one colour, or None."""
        target = bytes(rgb)
        xs, ys = [], []
        for y in range(self.height):
            row = self.data[y * self.width * 3 : (y + 1) * self.width * 3]
            first = -1
            for x in range(self.width):
                if row[x * 3 : x * 3 + 3] == target:
                    first = x
                    break
            if first < 0:
                continue
            last = first
            for x in range(self.width - 1, first, -1):
                if row[x * 3 : x * 3 + 3] == target:
                    last = x
                    break
            xs += [first, last]
            ys.append(y)
        if not ys:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def save_png(self, path):
        # Through ImageMagick, which the screenshots need anyway.
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        subprocess.run(["convert", "ppm:-", "-strip", path], input=header + self.data, check=True)


class Journey:
    """One journey: a temp folder, an Xvfb display of its own, and the program on it.

    Use as a context manager; leaving it kills the program and the display, whatever
    happened, and keeps the screenshots and logs of a failed journey in the temp folder
    when $GLYNDORA_E2E_KEEP is set.
    """

    def __init__(self, name, screen=SCREEN, scale=1):
        self.name = name
        self.screen_size = screen
        self.scale = scale
        self.dir = tempfile.mkdtemp(prefix=f"glyndora-e2e-{name}-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.work = os.path.join(self.dir, "maps")
        os.makedirs(self.work)
        self.xvfb = None
        self.display = None
        self.program = None
        self.runs = 0
        self.problems = []  # failures that let the journey go on
        self.keyboard = None
        self.keys_sent = 0
        self.window_manager = None

    # ---- lifecycle ---------------------------------------------------------------------
    def __enter__(self):
        signal.signal(signal.SIGTERM, self._on_signal)
        signal.signal(signal.SIGINT, self._on_signal)
        self._start_xvfb()
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.program is not None and self.program.poll() is None:
            self._keep_failure_screenshot()
        self.kill_program()
        if self.keyboard is not None and self.keyboard.poll() is None:
            self.keyboard.kill()
            self.keyboard.wait()
        if self.window_manager is not None and self.window_manager.poll() is None:
            self.window_manager.kill()
            self.window_manager.wait()
        if self.xvfb is not None and self.xvfb.poll() is None:
            os.killpg(self.xvfb.pid, signal.SIGTERM)
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.xvfb.pid, signal.SIGKILL)
                self.xvfb.wait()
        if kind is not None and os.environ.get("GLYNDORA_E2E_KEEP"):
            log(f"kept for a look: {self.dir}")
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def _keep_failure_screenshot(self):
        if self.xvfb is None or self.xvfb.poll() is not None:
            return
        folder = os.environ.get("GLYNDORA_E2E_OUT", os.path.join(build_dir(), "e2e-failures"))
        try:
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, f"{self.name}.png")
            self.screenshot().save_png(path)
            log(f"screen at the failure: {path}")
        except Exception as error:  # the failure itself is what counts
            log(f"no screenshot of the failure: {error}")

    def _on_signal(self, signum, frame):
        raise JourneyFailed(f"stopped by signal {signum}")

    def _start_xvfb(self):
        # -displayfd: the server picks a free display number and tells it on the pipe.
        r, w = os.pipe()
        self.xvfb_log = open(os.path.join(self.dir, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(w),
                "-screen",
                "0",
                f"{self.screen_size[0]}x{self.screen_size[1]}x24",
                "-nolisten",
                "tcp",
                "-noreset",
                "+extension",
                "XTEST",
            ],
            pass_fds=(w,),
            stdout=self.xvfb_log,
            stderr=self.xvfb_log,
            start_new_session=True,
        )
        os.close(w)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([r], [], [], max(0.0, left))
            if not ready:
                raise JourneyFailed("Xvfb did not start within 15 s")
            chunk = os.read(r, 16)
            if not chunk:
                raise JourneyFailed("Xvfb ended before naming its display")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER")}
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(
            {
                "DISPLAY": self.display,
                "HOME": self.home,
                "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                "XDG_RUNTIME_DIR": runtime,
                "QT_QPA_PLATFORM": "xcb",
                "LC_ALL": "C.UTF-8",
                "QT_SCALE_FACTOR": str(self.scale),
            }
        )
        return env

    def start_window_manager(self):
        """Starts openbox on the display and waits until it has taken over the screen."""
        out = open(os.path.join(self.dir, "openbox.log"), "wb")
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env(), stdout=out, stderr=out, start_new_session=True
        )

        def running():
            if self.window_manager.poll() is not None:
                raise JourneyFailed(f"openbox ended with status {self.window_manager.returncode}")
            result = subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(), capture_output=True, timeout=10
            )
            return b"window id" in result.stdout

        wait_until("the window manager", running, timeout=15)

    def launch_program(self, path=None, args=()):
        """Starts the program (the build's, or the one at path) with args on its command
        line, its output in the journey's folder, and returns at once."""
        check(self.program is None or self.program.poll() is not None, "the program is already running")
        self.runs += 1
        out = open(os.path.join(self.dir, f"program-{self.runs}.log"), "wb")
        self.program = subprocess.Popen(
            [path or executable("glyndora"), *args],
            env=self.env(),
            cwd=self.dir,
            stdout=out,
            stderr=out,
            start_new_session=True,
        )

    def start_program(self, path=None, args=()):
        """Starts the program as launch_program does and waits for its main window; returns
        its window id."""
        self.launch_program(path, args)
        self.main = wait_until("the main window", lambda: self._find_main(), timeout=20)
        self.focus_main()
        return self.main

    def _find_main(self):
        if self.program.poll() is not None:
            raise JourneyFailed(
                f"the program ended at start-up with status {self.program.returncode}" f"\n{self.program_log()}"
            )
        ids = self.search(f"^{re.escape(MAIN_TITLE)}")
        return ids[0] if ids else None

    def program_log(self):
        try:
            with open(os.path.join(self.dir, f"program-{self.runs}.log"), "rb") as f:
                return f.read().decode(errors="replace")[-2000:]
        except OSError:
            return ""

    def expect(self, condition, message):
        """Like check(), but the journey goes on and fails at its end."""
        if not condition:
            log(f"problem: {message}")
            self.problems.append(message)

    def wait_program_exit(self, timeout=10):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed(f"the program did not end within {timeout} s")

    def cpu_seconds(self):
        """User and system CPU time the program has used so far, from /proc/<pid>/stat."""
        with open(f"/proc/{self.program.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # utime and stime are fields 14 and 15 of the line; the split starts at field 3.
        ticks = int(fields[11]) + int(fields[12])
        return ticks / os.sysconf("SC_CLK_TCK")

    def kill_program(self):
        if self.program is not None and self.program.poll() is None:
            try:
                os.killpg(self.program.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.program.wait()

    # ---- X -----------------------------------------------------------------------------
    def xdotool(self, *args, check_status=True):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, timeout=20)
        if check_status and result.returncode != 0:
            raise JourneyFailed(f"xdotool {' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def search(self, pattern):
        """Visible windows whose name matches the pattern."""
        out = self.xdotool("search", "--onlyvisible", "--name", pattern, check_status=False)
        return [line for line in out.split() if line]

    def title(self, window=None):
        return self.xdotool("getwindowname", window or self.main).strip()

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def wait_window(self, name, timeout=10):
        """Waits for a visible window named exactly `name`; returns its id."""
        pattern = f"^{re.escape(name)}$"
        return wait_until(f'the window "{name}"', lambda: (self.search(pattern) or [None])[0], timeout)

    def wait_gone(self, name, timeout=10):
        pattern = f"^{re.escape(name)}$"
        wait_until(f'the window "{name}" to close', lambda: not self.search(pattern), timeout)

    def wait_title(self, predicate, what, timeout=10):
        return wait_until(what, lambda: (lambda t: t if predicate(t) else None)(self.title()), timeout)

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def focus_main(self):
        # Without a window manager nobody takes the focus back when a dialog closes.
        self.focus(self.main)
        self.settle()

    def key(self, *keys):
        """Real key events (XTEST) to whatever window has the focus, one after the other.

        They go through one xdotool that lives as long as the journey: the X server undoes
        the state of a lock key (Caps Lock, Num Lock) when the client that pressed it goes.
        """
        if self.keyboard is None or self.keyboard.poll() is not None:
            out = open(os.path.join(self.dir, "keyboard.log"), "ab")
            self.keyboard = subprocess.Popen(
                ["xdotool", "-"], stdin=subprocess.PIPE, env=self.env(), stdout=out, stderr=out, start_new_session=True
            )
        self.keys_sent += 1
        done = os.path.join(self.dir, f"keys-{self.keys_sent}.done")
        script = "".join(f"key --delay 40 {k}\n" for k in keys) + f"exec --sync touch {done}\n"
        try:
            self.keyboard.stdin.write(script.encode())
            self.keyboard.stdin.flush()
        except BrokenPipeError:
            raise JourneyFailed("the xdotool that sends the keys has ended")
        wait_until(f"the keys {' '.join(keys)} to be sent", lambda: os.path.exists(done))
        os.remove(done)
        self.settle()

    def type(self, text):
        # xdotool types a newline as a key that is not Return here: send Return for it.
        for i, line in enumerate(text.split("\n")):
            if i:
                self.xdotool("key", "--clearmodifiers", "Return")
            if line:
                self.xdotool("type", "--clearmodifiers", "--delay", "15", line)
        self.settle()

    def settle(self, seconds=0.15):
        time.sleep(seconds)

    def screenshot(self, save_as=None):
        blob = subprocess.run(
            ["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
            capture_output=True,
            check=True,
            timeout=30,
        ).stdout
        image = Image.from_ppm(blob)
        if save_as:
            image.save_png(os.path.join(self.dir, save_as))
        return image

    # ---- the program's dialogs ---------------------------------------------------------
    def open_files(self, directory, names):
        """File > Open (Ctrl+O): enters the folder, then types the names into the name box."""
        self.key("ctrl+o")
        dialog = self.wait_window("Open")
        self.focus(dialog)
        self.type_into_name_box(directory)
        self.key("Return")
        self.settle(0.3)
        self.type_into_name_box(" ".join(f'"{n}"' for n in names) if len(names) > 1 else names[0])
        self.key("Return")
        self.wait_gone("Open")
        self.focus_main()

    def go_to_entity(self, entity):
        """Tools > Go To Brush (Alt+G) for an entity's comment, without a brush: OK has the
        focus; Cancel, And Brush, then the Entity box."""
        self.key("alt+g")
        dialog = self.wait_window("Go To Brush")
        self.focus(dialog)
        self.key("Tab", "Tab", "Tab")
        self.type(str(entity))
        self.key("Return")
        self.wait_gone("Go To Brush")
        self.focus_main()

    def type_open_path(self, path):
        """File > Open (Ctrl+O) with path typed into the name box; Return is the caller's."""
        self.key("ctrl+o")
        dialog = self.wait_window("Open")
        self.focus(dialog)
        self.type_into_name_box(path)

    def type_into_name_box(self, text):
        # The name box has the focus when the dialog opens and after entering a folder.
        self.key("ctrl+a")
        self.type(text)

    def type_colour(self, html):
        """The colour html ("#rrggbb") typed into the colour dialog that is opening, and its OK."""
        colours = self.wait_window("Select Color")
        self.focus(colours)
        self.key("alt+h")  # the HTML field
        self.key("ctrl+a")
        self.type(html)
        self.key("Return")  # OK of the colour dialog
        self.wait_gone("Select Color")

    def clipboard(self):
        """The clipboard's text as xclip reads it, or None while nobody owns it."""
        result = subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], env=self.env(), capture_output=True, timeout=10
        )
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def exit_program(self):
        """File > Exit through the menu bar, then waits for the process to end; an exit
        status other than 0 is a problem of the journey, which goes on."""
        self.focus_main()
        self.key("alt+f")
        self.key("x")
        status = self.wait_program_exit()
        self.expect(
            status == 0,
            f"the program ended with status {status}"
            + (f" (signal {-status})" if status < 0 else "")
            + " after File > Exit",
        )
        return status


def copy_map(journey, relative, name):
    """Copies a real map into the journey's folder under a new name; returns its path."""
    target = os.path.join(journey.work, name)
    shutil.copyfile(os.path.join(MAPS, relative), target)
    return target


def numbered(path):
    """What glyndora-number prints for a file."""
    return subprocess.run([executable("glyndora-number"), path], capture_output=True, check=True, timeout=60).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(name, body, kind=Journey, **options):
    """Runs one journey body(journey) in a `kind` of Journey and prints its verdict; the exit
    status tells it. options go to the Journey (screen=(width, height), scale=2)."""
    started = time.monotonic()
    try:
        with kind(name, **options) as journey:
            body(journey)
            if journey.problems:
                raise JourneyFailed("; ".join(dict.fromkeys(journey.problems)))
    except JourneySkipped as reason:
        print(f"SKIP {name}: {reason}", flush=True)
        return SKIPPED
    except JourneyFailed as failure:
        print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {failure}", flush=True)
        return 1
    except Exception as error:  # a fault of the journey itself still fails it, with its cause
        print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {type(error).__name__}: {error}", flush=True)
        return 1
    print(f"PASS {name} ({time.monotonic() - started:.1f} s)", flush=True)
    return 0


def main(name, body, **options):
    sys.exit(run(name, body, **options))
