#!/usr/bin/env python3
"""The application window's own cost, measured in one run beside plain Qt references.

Starts its own Xvfb (1400x900, software rendering), runs the real application on a fresh
temporary home per case, and the reference programs of this folder beside it, and prints each
figure with its reference and the ratio, and the load average while it was taken (the figures of
a busy machine are noisy: compare ratios, and runs at a similar load). run.sh builds what it needs
and starts this inside a session bus; run it from there.

The application is driven as a user would drive it: keys and clicks by xdotool, the window found
by xwininfo/xdotool. Processor time comes from /proc/<pid>/stat (per thread from
/proc/<pid>/task). What cannot be seen from outside (main() to the first painted frame, when the
run list arrives, the longest main-thread stall) comes from the probe that the application and
the references carry, switched on by TESSARINE_PROBE only for these runs.

Trainers: the application starts "<python> Backend/training_runner.py --spec ..."; its Python is
set to a shim that runs the trainer named by TESSARINE_BENCH_TRAINER instead (fastprinter.py,
longline.py, twocoretrainer.py), and the repository's stand-in trainer (at TESSARINE_STANDIN_PACE)
when none is named.

The twocore case holds the X server, the application (with its job) and the trainer to two
processors, the two least busy over two seconds unless --cores names them: a trainer that needs
both is slowed by whatever else runs there, which is what its slowdown against its own runs
alone there measures. The trainer beside the window runs in a session of its own (the job's
watcher makes one), and with the kernel's autogroups a session gets a processor's share of its
own: so do the trainer alone, the X server and the application here. The runs alone still vary
by themselves, by several per cent from one run to the next even on cores nothing else uses, so
each run beside the window is taken against the runs alone right before and after it, in
several rounds (--twocore-rounds), and the slowdown is the median of those pairs, beside their
spread and the spread of the runs alone: a slowdown within that spread is not told from none.
The application's and the X server's share of the two cores (their processor time over the
job's time) is the steadier figure.
"""

import argparse
import ctypes
import json
import os
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SCREEN = (1400, 900)
TICKS = os.sysconf("SC_CLK_TCK")


def log(text):
    print(text, file=sys.stderr, flush=True)


def load_average():
    with open("/proc/loadavg") as handle:
        return float(handle.read().split()[0])


def median(values):
    return statistics.median(values) if values else None


# --- processes ------------------------------------------------------------------------------


def cpu_ticks(pid):
    """(whole process, main thread) user+system ticks; None once the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as handle:
            whole = handle.read()
        with open(f"/proc/{pid}/task/{pid}/stat") as handle:
            main = handle.read()
    except OSError:
        return None

    def ticks(text):
        fields = text[text.rindex(")") + 2:].split()
        return int(fields[11]) + int(fields[12])

    return ticks(whole), ticks(main)


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as handle:
            for line in handle:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def cpu_percent(pid, seconds):
    """Per cent of one core over `seconds`: (whole process, main thread, others)."""
    before = cpu_ticks(pid)
    start = time.monotonic()
    time.sleep(seconds)
    after = cpu_ticks(pid)
    elapsed = time.monotonic() - start
    if before is None or after is None:
        return None
    whole = (after[0] - before[0]) / TICKS / elapsed * 100
    main = (after[1] - before[1]) / TICKS / elapsed * 100
    return whole, main, whole - main


def wait_until(predicate, timeout, step=0.02):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


def end_process(process, grace=5):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def end_pid(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass


# --- X ----------------------------------------------------------------------------------------


class X11:
    """What a window manager would do, for a screen that has none: Xvfb alone cannot minimise."""

    def __init__(self):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
        lib.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
        lib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_ulong]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = lib.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")

    def atom(self, name):
        return self.lib.XInternAtom(self.display, name.encode(), 0)

    def _set(self, window, name, kind, values):
        data = (ctypes.c_long * len(values))(*values)
        self.lib.XChangeProperty(self.display, window, self.atom(name), kind, 32, 0, data,
                                 len(values))

    def minimise(self, window):
        # As a window manager iconifies: the window unmapped, its WM_STATE iconic and its
        # _NET_WM_STATE hidden.
        self.lib.XUnmapWindow(self.display, window)
        self._set(window, "WM_STATE", self.atom("WM_STATE"), [3, 0])
        self._set(window, "_NET_WM_STATE", 4, [self.atom("_NET_WM_STATE_HIDDEN")])
        self.lib.XSync(self.display, 0)

    def unmap(self, window):
        self.lib.XUnmapWindow(self.display, window)
        self.lib.XSync(self.display, 0)

    def unfocus(self):
        # Focus on no window: the application's window is left inactive, as when the user works
        # in another program.
        self.lib.XSetInputFocus(self.display, 0, 0, 0)
        self.lib.XSync(self.display, 0)


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True,
                            timeout=30)
    return result.stdout.strip()


def find_window(title, timeout=30):
    # The main window's title names the screen first: "Train — Tessarine".
    def found():
        ids = xdotool("search", "--onlyvisible", "--name", f"(^| — ){title}$").split()
        return int(ids[0]) if ids else None

    return wait_until(found, timeout, 0.05)


def geometry(window):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value)
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


# --- the bench -------------------------------------------------------------------------------


class Bench:
    def __init__(self, arguments):
        self.args = arguments
        self.build = os.path.abspath(arguments.build)
        self.app = os.path.join(self.build, "bin", "tessarine")
        self.reference = os.path.join(self.build, "bench", "window", "windowreference")
        self.tool = os.path.join(self.build, "bench", "window", "windowbenchtool")
        self.python = shutil.which("python3")
        self.root = tempfile.mkdtemp(prefix="windowbench-")
        self.out = os.path.abspath(arguments.out or os.path.join(self.build, "window-bench"))
        os.makedirs(self.out, exist_ok=True)
        os.makedirs(os.path.join(self.root, "reference", ".run"), mode=0o700)
        self.rows = []
        self.xvfb = None
        self.x11 = None
        self.window_size = SCREEN
        self.serial = 0
        # Qt's scale factor of the display in use: its Xvfb is that many times larger, so that
        # the window has the same size in points.
        self.scale = 1
        # The processors ("6,7") every program started is held to, when a case pins them.
        self.pinned = None
        self.last_waits = None
        # The command and options the application is started through (--app-wrapper), such as
        # a profiler's.
        self.wrapper = shlex.split(arguments.app_wrapper or "")

    # The display -------------------------------------------------------------------------

    @staticmethod
    def new_display(scale):
        """An Xvfb of the bench's screen times `scale`: (its process, its DISPLAY)."""
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0",
             f"{SCREEN[0] * scale}x{SCREEN[1] * scale}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        return xvfb, ":" + number.decode().strip()

    def start_display(self):
        self.xvfb, os.environ["DISPLAY"] = self.new_display(1)
        self.x11 = X11()
        self.park_pointer()

    def stop_display(self):
        if self.xvfb:
            end_process(self.xvfb)

    def park_pointer(self):
        xdotool("mousemove", SCREEN[0] * self.scale - 1, SCREEN[1] * self.scale - 1)

    def environment(self, home):
        environment = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                     "QT_STYLE_OVERRIDE", "TESSARINE_PROBE", "TESSARINE_PROBE_STALL",
                     "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                     "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING"):
            environment.pop(name, None)
        if self.scale != 1:
            environment["QT_SCALE_FACTOR"] = str(self.scale)
        environment.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, ".run"),
            "QT_QPA_PLATFORM": "xcb",
            # Software rendering throughout: no GL integration is probed or used.
            "QT_XCB_GL_INTEGRATION": "none",
            "LIBGL_ALWAYS_SOFTWARE": "1",
            "TESSARINE_STANDIN_PACE": "0",
            "TESSARINE_BENCH_PYTHON": self.python,
        })
        return environment

    def grab(self, name):
        if self.args.no_screenshots:
            return
        subprocess.run([self.reference, "grab", os.path.join(self.out, name + ".png")],
                       env=self.environment(os.path.join(self.root, "reference")), timeout=60,
                       capture_output=True)

    # Processes ---------------------------------------------------------------------------

    def fresh_home(self, settings):
        self.serial += 1
        home = os.path.join(self.root, f"home-{self.serial}")
        os.makedirs(os.path.join(home, ".config", "Tessarine"))
        os.makedirs(os.path.join(home, ".run"), mode=0o700)
        runs = settings.pop("outputRoot", os.path.join(home, "runs"))
        os.makedirs(runs, exist_ok=True)
        shim = os.path.join(home, "python-shim")
        with open(shim, "w") as handle:
            handle.write('#!/bin/sh\n'
                         'if [ "$1" = "Backend/training_runner.py" ] '
                         '&& [ -n "$TESSARINE_BENCH_TRAINER" ]; then\n'
                         '    shift\n'
                         '    exec "$TESSARINE_BENCH_PYTHON" "$TESSARINE_BENCH_TRAINER" "$@"\n'
                         'fi\n'
                         'exec "$TESSARINE_BENCH_PYTHON" "$@"\n')
        os.chmod(shim, 0o755)
        values = {"onboardingCompleted": "true", "decorativeAnimationsEnabled": "true",
                  "completionNotificationsEnabled": "false", "outputRoot": runs,
                  "selectedPythonPath": shim}
        values.update(settings)
        with open(os.path.join(home, ".config", "Tessarine", "Tessarine.conf"), "w") as handle:
            handle.write("[General]\n")
            for key, value in values.items():
                handle.write(f"{key}={value}\n")
        return home

    def launch(self, program, arguments, home, stall=False, extra=None):
        environment = self.environment(home)
        probe = os.path.join(home, f"probe-{self.serial}-{time.monotonic_ns()}.txt")
        environment["TESSARINE_PROBE"] = probe
        if stall:
            environment["TESSARINE_PROBE_STALL"] = "1"
        environment.update(extra or {})
        output = open(os.path.join(home, "output.log"), "ab")
        pin = ["taskset", "-c", self.pinned] if self.pinned else []
        # Pinned, it is a session of its own, as the trainer its job starts is (the job's
        # watcher makes one): with the kernel's autogroups each session gets its share of a
        # processor, and on a shared machine a program in the bench's session would share one
        # with whatever else that session runs.
        wrapper = self.wrapper if program == self.app else []
        process = subprocess.Popen([*pin, *wrapper, program, *arguments], cwd=home,
                                   env=environment,
                                   stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=bool(self.pinned))
        output.close()
        process.probe = probe
        return process

    def launch_app(self, settings=None, stall=False, extra=None, timeout=120):
        home = self.fresh_home(dict(settings or {}))
        process = self.launch(self.app, [], home, stall, extra)
        process.home = home
        if not self.wait_painted(process, timeout):
            raise RuntimeError("the application window did not paint; see "
                               + os.path.join(home, "output.log"))
        process.window = find_window(".*Tessarine")
        if process.window is None:
            raise RuntimeError("no Tessarine window")
        if self.args.window:
            width, height = self.args.window.lower().split("x")
            xdotool("windowsize", "--sync", process.window, width, height)
        # In points, as the references take it.
        self.window_size = tuple(round(side / self.scale)
                                 for side in geometry(process.window)[2:])
        return process

    def launch_reference(self, mode, stall=False):
        home = os.path.join(self.root, "reference")
        process = self.launch(self.reference, [mode, *map(str, self.window_size)], home, stall)
        if not self.wait_painted(process):
            raise RuntimeError(f"the {mode} reference did not paint")
        process.window = find_window("Reference")
        return process

    @staticmethod
    def marks(process):
        """{name: [(ms, resident MB), ...]} from the probe's file."""
        result = {}
        try:
            with open(process.probe) as handle:
                for line in handle:
                    parts = line.split()
                    if len(parts) == 3:
                        result.setdefault(parts[0], []).append(
                            (float(parts[1]), int(parts[2]) / 1024))
        except OSError:
            pass
        return result

    def wait_painted(self, process, timeout=120):
        def painted():
            if process.poll() is not None:
                return None
            return self.marks(process).get("first_paint")

        return wait_until(painted, timeout)

    def focus(self, process):
        xdotool("windowfocus", "--sync", process.window)
        time.sleep(0.3)

    def stall_report(self, process, timeout=30):
        """Asks the probe for its longest stall since the last reset; None when unanswered."""
        count = len(self.marks(process).get("stall", []))
        process.send_signal(signal.SIGUSR2)
        reports = wait_until(lambda: len(self.marks(process).get("stall", [])) > count and
                             self.marks(process)["stall"], timeout)
        return reports[-1][0] if reports else None

    def sidebar_click(self, process, row):
        """Clicks a row of the sidebar's list, measured from the window's corner."""
        x, y, _, _ = geometry(process.window)
        xdotool("mousemove", x + self.args.sidebar_x, y + self.args.sidebar_y
                + row * self.args.sidebar_row)
        xdotool("click", 1)
        time.sleep(0.2)
        self.park_pointer()

    # Rows --------------------------------------------------------------------------------

    def row(self, group, name, value, reference=None, ratio=None, aim="", load=None, unit=""):
        def text(number):
            if number is None:
                return "—"
            if isinstance(number, str):
                return number
            return f"{number:.1f}{unit}" if abs(number) < 1000 else f"{number:.0f}{unit}"

        if ratio is None and isinstance(value, (int, float)) and isinstance(
                reference, (int, float)) and reference > 0:
            ratio = value / reference
        entry = {"group": group, "figure": name, "tessarine": value, "reference": reference,
                 "ratio": ratio, "aim": aim, "load": load if load is not None else load_average()}
        self.rows.append(entry)
        shown = {"figure": name, "value": text(value), "reference": text(reference),
                 "ratio": "—" if ratio is None else f"{ratio:.2f}×", "aim": aim,
                 "load": f"{entry['load']:.1f}"}
        log(f"  {shown['figure']}: {shown['value']} | {shown['reference']} | {shown['ratio']}"
            f" | load {shown['load']}")
        entry["shown"] = shown

    # Cases -------------------------------------------------------------------------------

    def idle_cpu(self, process, name):
        time.sleep(self.args.settle)
        load = load_average()
        measured = cpu_percent(process.pid, self.args.idle_seconds)
        self.grab(name)
        if measured is None:
            raise RuntimeError(f"{name}: the process ended")
        return measured, (load + load_average()) / 2

    def case_idle(self):
        log("idle, first-launch tour")
        plain = self.launch_reference("plain")
        self.focus(plain)
        (plain_cpu, _, _), load = self.idle_cpu(plain, "idle-reference-plain")
        end_process(plain)
        for animations in ("true", "false"):
            app = self.launch_app({"onboardingCompleted": "false",
                                   "decorativeAnimationsEnabled": animations})
            self.focus(app)
            (whole, main, others), load = self.idle_cpu(app, f"idle-tour-animations-{animations}")
            end_process(app)
            on = animations == "true"
            self.row("idle", f"idle, tour showing, animations {'on' if on else 'off'}: "
                     f"% of a core (main thread + others)",
                     f"{whole:.1f} ({main:.1f} + {others:.1f})", f"plain window {plain_cpu:.1f}",
                     whole / plain_cpu if plain_cpu > 0 else None,
                     "≤ 10" if on else "≤ 1", load)

        log("idle, background animation")
        image = self.launch_reference("image")
        self.focus(image)
        (image_cpu, _, _), image_load = self.idle_cpu(image, "idle-reference-image")
        end_process(image)
        app = self.launch_app()
        self.focus(app)
        (active, main, others), load = self.idle_cpu(app, "idle-background-active")
        self.row("idle", "idle, background on, active: % of a core (main + others)",
                 f"{active:.1f} ({main:.1f} + {others:.1f})",
                 f"30 fps full-window image {image_cpu:.1f}",
                 active / image_cpu if image_cpu > 0 else None, "≤ 1.2× reference",
                 (load + image_load) / 2)
        self.x11.unfocus()
        (unfocused, main, others), load = self.idle_cpu(app, "idle-background-unfocused")
        self.row("idle", "idle, background on, unfocused: % of a core (main + others)",
                 f"{unfocused:.1f} ({main:.1f} + {others:.1f})", f"active {active:.1f}",
                 unfocused / active if active > 0 else None, "≤ 0.33× active", load)
        self.x11.minimise(app.window)
        (minimised, _, _), load = self.idle_cpu(app, "idle-background-minimised")
        self.row("idle", "idle, background on, minimised: % of a core", minimised,
                 f"active {active:.1f}", minimised / active if active > 0 else None, "≈ 0", load)
        end_process(app)
        app = self.launch_app()
        self.focus(app)
        self.x11.unmap(app.window)
        (hidden, _, _), load = self.idle_cpu(app, "idle-background-unmapped")
        self.row("idle", "idle, background on, unmapped (hidden): % of a core", hidden,
                 f"active {active:.1f}", hidden / active if active > 0 else None, "≈ 0", load)
        end_process(app)

    def idle_cpu_with_server(self, process, name):
        """As idle_cpu(), with the X server's own use over the same seconds."""
        time.sleep(self.args.settle)
        load = load_average()
        server = self.display_server.pid
        before = cpu_ticks(process.pid), cpu_ticks(server)
        start = time.monotonic()
        time.sleep(self.args.idle_seconds)
        after = cpu_ticks(process.pid), cpu_ticks(server)
        elapsed = time.monotonic() - start
        self.grab(name)
        if None in before or None in after:
            raise RuntimeError(f"{name}: the process ended")
        per_cent = [(a[0] - b[0]) / TICKS / elapsed * 100 for a, b in zip(after, before)]
        return per_cent[0], per_cent[1], (load + load_average()) / 2

    def case_scale2(self):
        """The background's idle cost on a screen of scale 2 beside scale 1, each beside the
        full-window image redrawn at 30 fps at the same scale, alternating in rounds."""
        log("idle, background on, at scale 1 and 2")
        first = (self.xvfb, os.environ["DISPLAY"])
        second = self.new_display(2)
        displays = {1: first, 2: second}
        app = {1: [], 2: []}
        reference = {1: [], 2: []}
        server = {1: [], 2: []}
        loads = []
        try:
            for turn in range(self.args.scale_rounds):
                for scale in (1, 2):
                    self.scale = scale
                    self.display_server, os.environ["DISPLAY"] = displays[scale]
                    self.park_pointer()
                    image = self.launch_reference("image")
                    self.focus(image)
                    cpu, _, load = self.idle_cpu_with_server(
                        image, f"scale{scale}-reference-image-{turn + 1}")
                    end_process(image)
                    reference[scale].append(cpu)
                    loads.append(load)
                    process = self.launch_app()
                    self.focus(process)
                    cpu, x_cpu, load = self.idle_cpu_with_server(
                        process, f"scale{scale}-background-active-{turn + 1}")
                    end_process(process)
                    app[scale].append(cpu)
                    server[scale].append(x_cpu)
                    loads.append(load)
                    log(f"  scale {scale}, round {turn + 1}: {cpu:.1f} % (X server "
                        f"{x_cpu:.1f} %), image {reference[scale][-1]:.1f} %, load {load:.1f}")
        finally:
            self.scale = 1
            self.xvfb, os.environ["DISPLAY"] = first
            end_process(second[0])
        load = median(loads)
        rounds = self.args.scale_rounds
        for scale in (1, 2):
            self.row("scale2", f"idle, background on, active, scale {scale}: % of a core "
                     f"(median of {rounds})", median(app[scale]),
                     f"30 fps full-window image {median(reference[scale]):.1f}",
                     median(app[scale]) / median(reference[scale]), "≤ 1.2× reference", load)
        self.row("scale2", "idle, background on, active: scale 2 against scale 1",
                 median(app[2]), f"scale 1 {median(app[1]):.1f}", median(app[2]) / median(app[1]),
                 "≤ 1.3×", load)
        self.row("scale2", "the X server meanwhile: scale 2 against scale 1, % of a core",
                 median(server[2]), f"scale 1 {median(server[1]):.1f}",
                 median(server[2]) / median(server[1]) if median(server[1]) else None, "", load)

    def trainer_environment(self, script, folder):
        return {"TESSARINE_BENCH_TRAINER": os.path.join(HERE, script),
                "TESSARINE_BENCH_LINES": str(self.args.lines),
                "TESSARINE_BENCH_TIME": os.path.join(folder, "seconds"),
                "TESSARINE_BENCH_READY": os.path.join(folder, "ready"),
                "TESSARINE_BENCH_GO": os.path.join(folder, "go")}

    def printer_alone(self, into):
        """The fast printer's own seconds into the null device, through cat, or through the
        job runner with no window (then also the resident MB before and after, and samples)."""
        folder = tempfile.mkdtemp(dir=self.root)
        environment = self.environment(self.root)
        environment.update(self.trainer_environment("fastprinter.py", folder))
        del environment["TESSARINE_BENCH_GO"]
        command = [self.python, os.path.join(HERE, "fastprinter.py")]
        extra = None
        if into == "null":
            subprocess.run(command, env=environment, stdout=subprocess.DEVNULL, check=True)
        elif into == "cat":
            with subprocess.Popen(["cat"], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL) as cat:
                subprocess.run(command, env=environment, stdout=cat.stdin, check=True)
                cat.stdin.close()
        else:
            result = subprocess.run([self.tool, "job", *command], env=environment,
                                    capture_output=True, text=True, check=True)
            before, after, samples = result.stdout.split()
            extra = (int(before) / 1024, int(after) / 1024, int(samples))
        with open(os.path.join(folder, "seconds")) as handle:
            seconds = float(handle.read())
        return seconds, extra

    def settle_after_job(self, process, baseline, timeout):
        """Waits until the window's processor use falls back near its idle level; the seconds
        that took."""
        start = time.monotonic()
        quiet = 0
        while time.monotonic() - start < timeout:
            measured = cpu_percent(process.pid, 0.5)
            if measured is None:
                break
            quiet = quiet + 1 if measured[0] <= baseline * 1.5 + 10 else 0
            if quiet >= 3:
                return max(0.0, time.monotonic() - start - 1.5)
        return None

    def case_printer(self):
        log(f"a trainer printing {self.args.lines} lines, one write per line")
        # Each slowdown is taken against a run into the null device right before it: the load of
        # a shared machine drifts within minutes.
        load = load_average()
        self.printer_alone("null")
        cat = []
        for _ in range(2):
            alone = self.printer_alone("null")[0]
            cat.append(self.printer_alone("cat")[0] / alone)
        cat_slowdown = median(cat)
        alone = self.printer_alone("null")[0]
        headless, (head_before, head_after, samples) = self.printer_alone("headless")
        self.row("printer", "trainer alone into /dev/null: s", alone, None, None, "", load)
        self.row("printer", "trainer through cat: slowdown vs /dev/null", cat_slowdown, None,
                 None, "≈ 1.4", load_average())
        self.row("printer", "trainer through the job runner, no window: slowdown",
                 headless / alone, cat_slowdown, None, "", load_average())
        for animations in ("true", "false"):
            for screen in self.args.screens.split(","):
                self.printer_in_window(screen, animations == "true", cat_slowdown, head_after,
                                       head_after - head_before, samples)

    def printer_in_window(self, screen, animations, cat_slowdown, head_resident, head_growth,
                          head_samples):
        label = f"window on {screen}, animations {'on' if animations else 'off'}"
        log("  " + label)
        alone = self.printer_alone("null")[0]
        folder = tempfile.mkdtemp(dir=self.root)
        app = self.launch_app({"decorativeAnimationsEnabled": str(animations).lower()},
                              stall=True,
                              extra=self.trainer_environment("fastprinter.py", folder))
        trainer = None
        try:
            trainer = self.start_waiting_trainer(app, folder)
            if screen == "Live Metrics":
                self.sidebar_click(app, 1)
            time.sleep(self.args.settle)
            baseline = cpu_percent(app.pid, 1.0)[0]
            before = resident_mb(app.pid)
            load = self.go(app, folder)
            seconds_file = os.path.join(folder, "seconds")
            if not wait_until(lambda: os.path.exists(seconds_file), self.args.job_timeout, 0.05):
                raise RuntimeError("the trainer did not finish in time")
            trainer_end = time.monotonic()
            time.sleep(0.05)
            with open(seconds_file) as handle:
                seconds = float(handle.read())
            # The job's end shows once the window has taken in every line; then the screens
            # finish what they still draw.
            catch_up = None
            if self.mark_time(app, "job_ended", self.args.job_timeout) is not None:
                catch_up = time.monotonic() - trainer_end
            self.settle_after_job(app, baseline, 60)
            stall = self.stall_report(app)
            after = resident_mb(app.pid)
            load = (load + load_average()) / 2
            self.grab("printer-" + label.replace(" ", "-").replace(",", ""))
        finally:
            end_process(app)
            if trainer:
                end_pid(trainer)
        group = "printer"
        self.row(group, f"{label}: trainer slowdown vs /dev/null", seconds / alone, cat_slowdown,
                 seconds / alone / cat_slowdown,
                 ("≤ 1.5" if screen == "Train" else "≤ 1.6") if animations else "", load)
        self.row(group, f"{label}: longest main-thread stall, ms", stall, None, None, "≤ 30", load)
        self.row(group, f"{label}: the trainer's end to the job's end shown, s", catch_up, None,
                 None, "", load)
        self.row(group, f"{label}: resident MB after the job (growth)",
                 f"{after:.0f} (+{after - before:.0f})",
                 f"no window {head_resident:.0f} (+{head_growth:.0f}), {head_samples} samples",
                 after / head_resident if head_resident else None,
                 "≤ 1.3×" if screen == "Live Metrics" and animations else "", load)

    def case_startup(self):
        log("start-up")
        repeats = self.args.repeats
        load = load_average()
        reference = []
        for _ in range(repeats):
            charts = self.launch_reference("charts")
            reference.append(self.marks(charts)["first_paint"][0])
            end_process(charts)
        fresh = []
        for _ in range(repeats):
            app = self.launch_app()
            fresh.append(self.marks(app)["first_paint"][0])
            end_process(app)
        ref_ms = median([ms for ms, _ in reference])
        ref_mb = median([mb for _, mb in reference])
        app_ms = median([ms for ms, _ in fresh])
        app_mb = median([mb for _, mb in fresh])
        self.row("startup", f"main() to first painted window, ms (median of {repeats})", app_ms,
                 ref_ms, None, "≤ 1.5×", (load + load_average()) / 2)
        self.row("startup", "resident MB at the first frame", app_mb, ref_mb, None, "≤ 1.3×",
                 load_average())

        runs = os.path.join(self.root, "thousand-runs")
        subprocess.run([self.tool, "runs", runs, str(self.args.runs), "2000"], check=True)
        load = load_average()
        listing = []
        for _ in range(repeats):
            result = subprocess.run([self.tool, "list", runs], capture_output=True, text=True,
                                    check=True)
            listing.append(float(result.stdout.split()[0]))
        painted = []
        listed = []
        for index in range(repeats):
            app = self.launch_app({"outputRoot": runs})
            marks = wait_until(lambda: "runs_listed" in self.marks(app) and self.marks(app), 60)
            if index == 0:
                self.sidebar_click(app, 5)
                time.sleep(1)
                self.grab("startup-runs")
            end_process(app)
            if not marks:
                raise RuntimeError("the run list did not arrive within a minute")
            painted.append(marks["first_paint"][0][0])
            listed.append(marks["runs_listed"][0][0])
        load = (load + load_average()) / 2
        self.row("startup", f"with {self.args.runs} runs: main() to first painted window, ms",
                 median(painted), ref_ms, None, "≤ 1.5×", load)
        self.row("startup", f"with {self.args.runs} runs: main() to the run list, ms",
                 median(listed), median(listing), None, "≤ 500 ms", load)
        self.rows[-1]["shown"]["reference"] = f"listing alone {median(listing):.0f}"

    def case_compare(self):
        """Compare pressed on every run of a folder to the comparison's first painted frame, with
        the resident memory then, beside every file's bytes read once on as many threads (the
        files are in the page cache: each run's metrics.json is one file, hard-linked)."""
        for spec in self.args.compare.split(","):
            count, samples = (int(part) for part in spec.lower().split("x"))
            log(f"compare {count} runs of {samples} samples")
            runs = os.path.join(self.root, f"compare-{count}x{samples}")
            subprocess.run([self.tool, "runs", runs, str(count), str(samples)], check=True)
            reads = []
            for _ in range(2):
                result = subprocess.run([self.tool, "read", runs], capture_output=True, text=True,
                                        check=True)
                reads.append(float(result.stdout.split()[0]))
            load = load_average()
            extra = {"TESSARINE_PROBE_CLICKS": "runs.selectAll,runs.compare",
                     "TESSARINE_PROBE_WATCH": "runs.comparison"}
            times = []
            memory = []
            for index in range(max(1, min(self.args.repeats, 3))):
                app = self.launch_app({"outputRoot": runs}, extra=extra)
                if not wait_until(lambda: "runs_listed" in self.marks(app), 120):
                    end_process(app)
                    raise RuntimeError("the run list did not arrive")
                self.sidebar_click(app, 5)
                marks = wait_until(lambda: "runs.comparison_painted" in self.marks(app)
                                   and self.marks(app), 120, 0.05)
                if index == 0 and marks:
                    time.sleep(0.5)
                    self.grab(f"compare-{count}x{samples}")
                end_process(app)
                if not marks:
                    raise RuntimeError("the comparison did not paint within two minutes")
                clicked = marks["runs.compare_clicked"][0][0]
                painted, resident = marks["runs.comparison_painted"][0]
                times.append(painted - clicked)
                memory.append(resident)
            load = (load + load_average()) / 2
            aim = "≤ 1000 ms" if samples <= 100000 else "≤ 2000 ms"
            self.row("compare", f"{count} runs x {samples} samples: Compare to the first "
                     "painted comparison, ms", median(times), median(reads), None, aim, load)
            self.rows[-1]["shown"]["reference"] = f"bytes read {median(reads):.0f}"
            self.row("compare", f"{count} runs x {samples} samples: resident MB then",
                     median(memory), None, None, "≤ 400 MB", load)

    def start_waiting_trainer(self, app, folder):
        """Starts the training job from the Train screen; the trainer's process id once it waits
        for its go."""
        self.focus(app)
        xdotool("key", "--window", app.window, "ctrl+Return")
        ready = os.path.join(folder, "ready")
        if not wait_until(lambda: os.path.exists(ready) and open(ready).read().strip(), 30):
            raise RuntimeError("the trainer did not start; see "
                               + os.path.join(app.home, "output.log"))
        with open(ready) as handle:
            return int(handle.read().strip())

    def go(self, app, folder):
        """Resets the stall probe and lets the trainer go; the load average then."""
        load = load_average()
        self.stall_report(app)
        app.send_signal(signal.SIGUSR1)
        time.sleep(0.1)
        open(os.path.join(folder, "go"), "w").close()
        return load

    def mark_time(self, process, name, timeout):
        """The probe's time of `name` (ms since main()), once it is there."""
        marks = wait_until(lambda: name in self.marks(process) and self.marks(process), timeout,
                           0.05)
        return marks[name][0][0] if marks else None

    def case_longline(self):
        megabytes = self.args.line_mb
        log(f"a trainer line of {megabytes} MB without a newline")
        # The job's end: the trainer ends right after its output.
        folder = tempfile.mkdtemp(dir=self.root)
        extra = self.trainer_environment("longline.py", folder)
        extra.update({"TESSARINE_BENCH_LINE_MB": str(megabytes), "TESSARINE_BENCH_LINGER": "0"})
        app = self.launch_app(stall=True, extra=extra)
        trainer = None
        end_seconds = stall = None
        try:
            trainer = self.start_waiting_trainer(app, folder)
            time.sleep(self.args.settle)
            load = self.go(app, folder)
            seconds_file = os.path.join(folder, "seconds")
            if wait_until(lambda: os.path.exists(seconds_file), self.args.quit_timeout, 0.05):
                ended = time.monotonic()
                if self.mark_time(app, "job_ended", self.args.quit_timeout) is not None:
                    end_seconds = time.monotonic() - ended
                    time.sleep(1)
            # The longest stall so far, if the window answers at all.
            stall = self.stall_report(app, self.args.quit_timeout)
            load = (load + load_average()) / 2
            self.grab("longline-end")
        finally:
            end_process(app)
            if trainer:
                end_pid(trainer)
        cap = f"> {self.args.quit_timeout:.0f} s"
        self.row("longline", f"{megabytes} MB line: longest main-thread stall, ms",
                 stall if stall is not None else cap, None, None, "≤ 30", load)
        self.row("longline", f"{megabytes} MB line: the trainer's end to the job's end shown, s",
                 end_seconds if end_seconds is not None else cap, None, None, "at once", load)

        # Ctrl+Q while the trainer still runs, a second after its line was taken in.
        folder = tempfile.mkdtemp(dir=self.root)
        extra = self.trainer_environment("longline.py", folder)
        extra.update({"TESSARINE_BENCH_LINE_MB": str(megabytes), "TESSARINE_BENCH_LINGER": "600"})
        app = self.launch_app(stall=True, extra=extra)
        trainer = None
        quit_seconds = taken_seconds = None
        try:
            trainer = self.start_waiting_trainer(app, folder)
            time.sleep(self.args.settle)
            load = self.go(app, folder)
            started = time.monotonic()
            taken = wait_until(lambda: os.path.exists(os.path.join(folder, "seconds")),
                               self.args.quit_timeout, 0.05)
            taken_seconds = time.monotonic() - started if taken else None
            time.sleep(1)
            pressed = time.monotonic()
            xdotool("key", "--window", app.window, "ctrl+q")
            # With a job running the window asks before it quits: the question is its answer.
            asked = wait_until(lambda: xdotool("search", "--onlyvisible", "--name",
                                               "^Quit Tessarine\\?$").split(),
                               self.args.quit_timeout, 0.02)
            if asked:
                quit_seconds = time.monotonic() - pressed
            load = (load + load_average()) / 2
        finally:
            end_process(app)
            if trainer:
                end_pid(trainer)
        self.row("longline", f"{megabytes} MB line: the trainer's output taken in, s",
                 taken_seconds if taken_seconds is not None else cap, None, None, "", load)
        self.row("longline", f"{megabytes} MB line, job running: Ctrl+Q to the quit question, s",
                 quit_seconds if quit_seconds is not None else cap, None, None, "at once", load)

    # The twocore case ---------------------------------------------------------------------

    @staticmethod
    def least_busy_cores(count, seconds=2.0):
        """The `count` processors that were busy least over `seconds`: [(number, busy %)]."""
        def sample():
            times = {}
            with open("/proc/stat") as handle:
                for line in handle:
                    name, *fields = line.split()
                    if name.startswith("cpu") and name != "cpu":
                        values = [int(field) for field in fields]
                        # idle and iowait are the time a processor had free.
                        times[int(name[3:])] = (sum(values), values[3] + values[4])
            return times

        before = sample()
        time.sleep(seconds)
        after = sample()
        allowed = os.sched_getaffinity(0)
        busy = []
        for cpu, (total, idle) in after.items():
            if cpu not in before or cpu not in allowed:
                continue
            spent = total - before[cpu][0]
            free = idle - before[cpu][1]
            busy.append((100.0 * (spent - free) / spent if spent else 0.0, cpu))
        busy.sort()
        return [(cpu, share) for share, cpu in busy[:count]]

    @staticmethod
    def pin_process(pid, cores):
        """Holds every thread of a running process to `cores`."""
        subprocess.run(["taskset", "-a", "-p", "-c", cores, str(pid)], check=True,
                       stdout=subprocess.DEVNULL)

    def twocore_environment(self, folder):
        environment = self.trainer_environment("twocoretrainer.py", folder)
        environment.update({"TESSARINE_BENCH_STEPS": str(self.args.twocore_steps),
                            "TESSARINE_BENCH_WORK": str(self.args.twocore_work),
                            "TESSARINE_BENCH_PACE": str(self.args.twocore_pace)})
        return environment

    def twocore_waits(self, folder, seconds):
        """The % of its two workers' time that the trainer whose seconds file lies in `folder`
        waited for a processor (None where the kernel does not say)."""
        try:
            with open(os.path.join(folder, "seconds.waits")) as handle:
                waited = float(handle.read())
        except (OSError, ValueError):
            return None
        return waited / (2 * seconds) * 100 if seconds else None

    def twocore_alone(self, headless=False):
        """The trainer's seconds on the pinned cores with nothing else of the bench there: its
        output into the null device, or through the job runner with no window."""
        folder = tempfile.mkdtemp(dir=self.root)
        environment = self.environment(self.root)
        environment.update(self.twocore_environment(folder))
        del environment["TESSARINE_BENCH_GO"]
        command = ["taskset", "-c", self.pinned]
        trainer = [self.python, os.path.join(HERE, "twocoretrainer.py")]
        seconds_file = os.path.join(folder, "seconds")
        share = None
        if headless:
            # The runner's own processor time over the job, as the window's is taken.
            runner = subprocess.Popen([*command, self.tool, "job", *trainer], env=environment,
                                      stdout=subprocess.DEVNULL, start_new_session=True)
            start = time.monotonic()
            wait_until(lambda: os.path.exists(seconds_file) or runner.poll() is not None,
                       self.args.job_timeout, 0.05)
            ticks = cpu_ticks(runner.pid)
            elapsed = time.monotonic() - start
            if runner.wait() != 0 or ticks is None:
                raise RuntimeError("the job runner without a window failed")
            share = ticks[0] / TICKS / elapsed * 100 / len(self.pinned.split(","))
        else:
            # A session of its own, as the job's trainer beside the window is.
            subprocess.run([*command, *trainer], env=environment, stdout=subprocess.DEVNULL,
                           check=True, start_new_session=True)
        with open(seconds_file) as handle:
            seconds = float(handle.read())
        self.last_waits = self.twocore_waits(folder, seconds)
        return (seconds, share) if headless else seconds

    def twocore_window(self, screen, animations, state, stall):
        """One job of the trainer beside the window: (seconds, the application's and the X
        server's % of the two cores over them, the longest stall in ms or None, the load)."""
        folder = tempfile.mkdtemp(dir=self.root)
        app = self.launch_app({"decorativeAnimationsEnabled": str(animations).lower()},
                              stall=stall, extra=self.twocore_environment(folder))
        trainer = None
        try:
            trainer = self.start_waiting_trainer(app, folder)
            if screen == "Live Metrics":
                self.sidebar_click(app, 1)
            if state == "unfocused":
                self.x11.unfocus()
            elif state == "minimised":
                self.x11.minimise(app.window)
            time.sleep(self.args.settle)
            server = self.xvfb.pid
            if stall:
                load = self.go(app, folder)
            else:
                # Without the probe's timer the application takes no signal for it.
                load = load_average()
                open(os.path.join(folder, "go"), "w").close()
            before = cpu_ticks(app.pid), cpu_ticks(server)
            start = time.monotonic()
            seconds_file = os.path.join(folder, "seconds")
            if not wait_until(lambda: os.path.exists(seconds_file), self.args.job_timeout, 0.05):
                raise RuntimeError("the trainer did not finish in time")
            after = cpu_ticks(app.pid), cpu_ticks(server)
            elapsed = time.monotonic() - start
            stall = self.stall_report(app) if stall else None
            load = (load + load_average()) / 2
            if state != "minimised":
                self.grab(f"twocore-{screen.replace(' ', '-')}-animations-"
                          f"{'on' if animations else 'off'}-{state}")
            with open(seconds_file) as handle:
                seconds = float(handle.read())
            self.last_waits = self.twocore_waits(folder, seconds)
        finally:
            end_process(app)
            if trainer:
                end_pid(trainer)
        if None in before or None in after:
            raise RuntimeError("the application ended during the job")
        cores = len(self.pinned.split(","))
        app_share, server_share = ((a[0] - b[0]) / TICKS / elapsed * 100 / cores
                                   for a, b in zip(after, before))
        return seconds, app_share, server_share, stall, load

    def case_twocore(self):
        """A CPU-bound trainer of two workers beside the window, everything (the X server, the
        application, its job and the trainer) held to the same two processors, against the
        same trainer alone there, run by run in alternation. The slowdown and the shares come
        from runs without the stall probe, whose 1 ms timer wakes the application a thousand
        times a second (on two busy cores it costs about what the window does); the longest
        stall from a run of its own with the probe."""
        runs = []
        for text in self.args.twocore_runs.split(","):
            parts = [part.strip() for part in text.split(":")]
            if len(parts) != 3 or parts[1] not in ("on", "off") or parts[2] not in (
                    "active", "unfocused", "minimised"):
                raise RuntimeError(f"--twocore-runs: cannot read {text!r}")
            screen, animations, state = parts
            runs.append((screen, animations == "on", state))
        if self.args.cores:
            cores = self.args.cores
            log(f"the two cores: {cores} (as given)")
        else:
            chosen = self.least_busy_cores(2)
            cores = ",".join(str(cpu) for cpu, _ in sorted(chosen))
            log(f"the two least busy cores: {cores} (busy "
                + " and ".join(f"{share:.0f} %" for _, share in chosen) + " over 2 s)")
        log(f"a trainer of two workers on cores {cores}, {self.args.twocore_steps} steps, "
            f"alone and beside the window, alternating, {self.args.twocore_rounds} round(s)")
        everywhere = f"0-{os.cpu_count() - 1}"
        self.pinned = cores
        self.pin_process(self.xvfb.pid, cores)
        alone = []
        # The trainer's workers' waits for a processor, % of their time: unlike its seconds,
        # they do not follow how fast the cores run, only what else ran on them.
        alone_waits = []
        waits = {run: [] for run in runs}

        def waits_text(value):
            return "unknown" if value is None else f"{value:.2f} %"

        results = {run: [] for run in runs}
        stalls = {run: [] for run in runs}
        try:
            load = load_average()
            # The first run after the display starts runs slow (its files come into the cache,
            # the cores wake): it is left out.
            warm = self.twocore_alone()
            log(f"  alone, to warm up (not counted): {warm:.1f} s, load {load:.1f}")
            alone.append(self.twocore_alone())
            alone_waits.append(self.last_waits)
            log(f"  alone: {alone[-1]:.1f} s, waits {waits_text(self.last_waits)}")
            headless, runner_share = self.twocore_alone(headless=True)
            headless_waits = self.last_waits
            log(f"  through the job runner, no window: {headless:.1f} s, the runner "
                f"{runner_share:.2f} % of the two cores")
            alone.append(self.twocore_alone())
            alone_waits.append(self.last_waits)
            log(f"  alone: {alone[-1]:.1f} s, waits {waits_text(self.last_waits)}")
            for round in range(self.args.twocore_rounds):
                for run in runs:
                    seconds, app_share, server_share, _, load = self.twocore_window(*run, False)
                    waits[run].append(self.last_waits)
                    after = self.twocore_alone()
                    alone_waits.append(self.last_waits)
                    # The run against the runs alone right before and right after it.
                    reference = (alone[-1] + after) / 2
                    alone.append(after)
                    results[run].append((seconds / reference, app_share, server_share, load,
                                         reference))
                    log(f"  {self.twocore_label(run)}: {seconds:.1f} s against {reference:.1f} s "
                        f"alone ({seconds / reference:.3f}×), application {app_share:.2f} % and "
                        f"X server {server_share:.2f} % of the two cores, waits "
                        f"{waits_text(waits[run][-1])} (alone {waits_text(alone_waits[-1])}), "
                        f"load {load:.1f}")
                    # The stall needs one run of its own per case; the slowdown, the pairs.
                    if self.args.no_twocore_stall or round > 0:
                        continue
                    _, app_share, server_share, stall, load = self.twocore_window(*run, True)
                    stalls[run].append((stall, app_share + server_share, load))
                    log(f"    with the stall probe: longest stall "
                        f"{stall if stall is not None else float('nan'):.1f} ms (application and "
                        f"X server then {app_share + server_share:.2f} %), load {load:.1f}")
        finally:
            self.pinned = None
            self.pin_process(self.xvfb.pid, everywhere)

        def listed(values, form):
            shown = ", ".join(form.format(value) for value in values)
            return shown if len(values) == 1 else f"{form.format(median(values))} ({shown})"

        def spread(values):
            # How far the runs lay apart, as a share of their median: what a single pair's
            # slowdown cannot be told from.
            middle = median(values)
            return (max(values) - min(values)) / middle * 100 if middle else 0.0

        steps = self.args.twocore_steps
        self.row("twocore", f"trainer alone on cores {cores}: s for {steps} steps "
                 f"(median of {len(alone)})", median(alone),
                 f"{min(alone):.1f}–{max(alone):.1f} s, spread {spread(alone):.1f} %", None, "",
                 load)
        self.row("twocore", "trainer through the job runner, no window: slowdown",
                 f"{headless / median(alone):.3f}× ({headless:.1f} s; the runner "
                 f"{runner_share:.2f} % of the two cores)",
                 f"alone {median(alone):.1f} s", headless / median(alone), "", load)
        alone_known = [value for value in alone_waits if value is not None]
        if alone_known and headless_waits is not None:
            self.row("twocore", "trainer through the job runner, no window: its waits for a "
                     "processor, % of its workers' time", f"{headless_waits:.2f}",
                     f"alone {listed(alone_known, '{:.2f}')}", None, "", load)
        for run, measured in results.items():
            label = self.twocore_label(run)
            screen, animations, state = run
            slowdowns = [entry[0] for entry in measured]
            shares = [entry[1] + entry[2] for entry in measured]
            load = median([entry[3] for entry in measured])
            references = [entry[4] for entry in measured]
            strict = not animations or state != "active"
            self.row("twocore", f"{label}: trainer slowdown",
                     listed(slowdowns, "{:.3f}×")
                     + (f", spread {(max(slowdowns) - min(slowdowns)) * 100:.1f} %"
                        if len(slowdowns) > 1 else ""),
                     f"alone {listed(references, '{:.1f}')} s", median(slowdowns),
                     "≤ 1.01×" if strict else "≤ 1.03×", load)
            known = [value for value in waits[run] if value is not None]
            if known and alone_known:
                self.row("twocore", f"{label}: the trainer's waits for a processor, % of its "
                         "workers' time", listed(known, "{:.2f}"),
                         f"alone {listed(alone_known, '{:.2f}')}", None, "", load)
            self.row("twocore", f"{label}: application + X server, % of the two cores",
                     listed(shares, "{:.2f}"),
                     "application " + listed([entry[1] for entry in measured], "{:.2f}")
                     + ", X server " + listed([entry[2] for entry in measured], "{:.2f}"),
                     None, "≤ 3" if screen == "Live Metrics" else "", load)
            if stalls[run]:
                found = [entry[0] for entry in stalls[run] if entry[0] is not None]
                self.row("twocore", f"{label}: longest main-thread stall, ms (a run of its own "
                         "with the probe)",
                         listed(found, "{:.1f}") if found else "no answer",
                         "application + X server then "
                         + listed([entry[1] for entry in stalls[run]], "{:.2f}") + " %",
                         None, "≤ 50", median([entry[2] for entry in stalls[run]]))

    @staticmethod
    def twocore_label(run):
        screen, animations, state = run
        return f"beside {screen}, animations {'on' if animations else 'off'}, {state}"

    def case_metrics(self):
        log("metrics.json write")
        bench = os.path.join(self.build, "bench")
        results = {}
        for program, name in (("bench_trainingmetricio",
                               "writeFile/samples:100000/fullPrecision:0"),
                              ("bench_joboutput", "metricsWrite/100000")):
            path = os.path.join(bench, program)
            if not os.path.exists(path):
                continue
            load = load_average()
            # The names go on with the benchmark's options ("/process_time/real_time").
            result = subprocess.run([path, f"--benchmark_filter=^{name}(/|$)",
                                     "--benchmark_format=json", "--benchmark_repetitions=5"],
                                    capture_output=True, text=True)
            try:
                runs = [b for b in json.loads(result.stdout)["benchmarks"]
                        if b.get("run_type") == "iteration"]
                found = [b for b in json.loads(result.stdout)["benchmarks"]
                         if b.get("aggregate_name") == "median"]
                results[program] = (found[0]["real_time"], found[0]["cpu_time"],
                                    (load + load_average()) / 2,
                                    max(b["real_time"] for b in runs))
            except (ValueError, KeyError, IndexError):
                log(f"  {program}: no result")
        if "bench_trainingmetricio" in results:
            grpo, grpo_cpu, load, grpo_max = results["bench_trainingmetricio"]
            plain, plain_cpu, _, _ = results.get("bench_joboutput", (None, None, None, None))
            # Each of the repetitions is held to the aim: the median alone hid the slow ones.
            self.row("metrics", "metrics.json write, 100,000 GRPO samples (22 values): ms wall "
                     "(processor), median and max of 5", f"{grpo:.0f} ({grpo_cpu:.0f}), max "
                     f"{grpo_max:.0f}",
                     f"plain training kind (7 values) {plain:.0f} ({plain_cpu:.0f})"
                     if plain else None,
                     grpo / plain if plain else None, "< 100 ms", load)

    # The table ---------------------------------------------------------------------------

    def print_table(self):
        print()
        print(f"Window cost beside plain Qt references: Xvfb {SCREEN[0]}x{SCREEN[1]}, software "
              f"rendering, window {self.window_size[0]}x{self.window_size[1]}, "
              f"{os.cpu_count()} cores")
        print()
        print("| figure | Tessarine | reference | ratio | aim | load |")
        print("|---|---|---|---|---|---|")
        for entry in self.rows:
            shown = entry["shown"]
            print(f"| {shown['figure']} | {shown['value']} | {shown['reference']} | "
                  f"{shown['ratio']} | {shown['aim']} | {shown['load']} |")
        with open(os.path.join(self.out, "results.json"), "w") as handle:
            json.dump([{k: v for k, v in entry.items() if k != "shown"} for entry in self.rows],
                      handle, indent=2, default=str)
        print()
        print(f"Screenshots and results.json: {self.out}")


CASES = ("idle", "scale2", "printer", "startup", "longline", "metrics", "twocore", "compare")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the Release build folder")
    parser.add_argument("--out", help="where screenshots and results.json go "
                        "(<build>/window-bench)")
    parser.add_argument("--cases", default=",".join(CASES),
                        help=f"a comma-separated choice of {', '.join(CASES)}")
    parser.add_argument("--lines", type=int, default=2000000, help="lines the fast printer prints")
    parser.add_argument("--screens", default="Train,Live Metrics",
                        help="the screens the printer case shows, comma-separated")
    parser.add_argument("--runs", type=int, default=1000, help="runs in the returning user's folder")
    parser.add_argument("--line-mb", type=float, default=50, help="size of the one long line")
    parser.add_argument("--repeats", type=int, default=5, help="launches per start-up figure")
    parser.add_argument("--settle", type=float, default=3, help="seconds before measuring")
    parser.add_argument("--idle-seconds", type=float, default=6, help="seconds of idle measure")
    parser.add_argument("--scale-rounds", type=int, default=3,
                        help="rounds of the scale2 case, each measuring both scales")
    parser.add_argument("--job-timeout", type=float, default=900)
    parser.add_argument("--quit-timeout", type=float, default=60)
    parser.add_argument("--no-screenshots", action="store_true")
    parser.add_argument("--cores", help="the two processors of the twocore case, such as 6,7 "
                        "(by default the two least busy over two seconds)")
    parser.add_argument("--twocore-runs", default="Live Metrics:on:active,Live Metrics:off:active,"
                        "Live Metrics:on:unfocused,Live Metrics:on:minimised,Train:on:active",
                        help="the twocore case's window runs, each SCREEN:on|off:active|unfocused|"
                        "minimised (the animations, the window's state)")
    parser.add_argument("--no-twocore-stall", action="store_true",
                        help="no run of the twocore case with the stall probe (half the time)")
    parser.add_argument("--twocore-rounds", type=int, default=3,
                        help="rounds of the twocore case, each through every run beside the run "
                        "alone (the slowdown is their median; the stall probe's runs are in the "
                        "first round only)")
    parser.add_argument("--twocore-steps", type=int, default=600,
                        help="steps of the twocore trainer")
    parser.add_argument("--twocore-work", type=int, default=300000,
                        help="rounds of arithmetic per worker and step of the twocore trainer")
    parser.add_argument("--twocore-pace", type=float, default=0,
                        help="seconds a step of the twocore trainer takes at least (with little "
                        "work, a job of the same output whatever the machine does)")
    parser.add_argument("--app-wrapper", help="a command and its options the application is "
                        "started through, such as \"perf record -g -o FILE --\"")
    parser.add_argument("--compare", default="50x100000,10x1000000",
                        help="the comparisons of the compare case, RUNSxSAMPLES, comma-separated")
    # Where the sidebar's first row lies from the window's corner, and the rows' pitch.
    parser.add_argument("--sidebar-x", type=int, default=90)
    parser.add_argument("--sidebar-y", type=int, default=116)
    parser.add_argument("--sidebar-row", type=int, default=34)
    parser.add_argument("--window", help="WIDTHxHEIGHT of the application's window (its own "
                        "default size when not given); the references take the same size")
    arguments = parser.parse_args()
    cases = [case.strip() for case in arguments.cases.split(",") if case.strip()]
    unknown = [case for case in cases if case not in CASES]
    if unknown:
        parser.error(f"unknown case {', '.join(unknown)}")

    bench = Bench(arguments)
    for program in (bench.app, bench.reference, bench.tool):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build it first (run.sh does)")
    log(f"load average {load_average():.1f} at the start; working in {bench.root}")
    bench.start_display()
    try:
        # A first launch warms the caches (fonts, libraries) and gives the window's size, which
        # the references take.
        warm = bench.launch_app()
        end_process(warm)
        for case in cases:
            try:
                getattr(bench, "case_" + case)()
            except Exception as error:  # one case's failure leaves the others' figures
                log(f"{case} failed: {error}")
                bench.row(case, f"{case}: failed", str(error))
    finally:
        bench.stop_display()
        bench.print_table()
        shutil.rmtree(bench.root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
