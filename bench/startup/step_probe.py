#!/usr/bin/env python3
"""Where the shell's start goes against the bare engine's, step by step, read from outside both
programs: no build of either changes, and nothing reads the engine through a debugging port.

Uprobes on the Qt entry points both programs pass through mark each start's steps: exec, the
application's constructor entered and left, the profile's constructor entered and left, and the
event loop entered. The scheduler's switches split each step's wall time into the main thread's
time running, waiting for a core, and blocked (on a lock, a reply, a child process). Starts
alternate between the programs, each from a working directory of its own kept from start to
start as the start-up benchmark keeps it, with a session bus, as an ordinary user. Each start
ends 2.5 s after its exec; the report gives medians per program and the median of the per-start
ratios of vintrel to the floor.

Needs root, for the probes and for recording every process; the programs run as --user.

    step_probe.py --vintrel build/vintrel --baseline build/startup_baseline \\
                  [--starts 12] [--software] [--user nobody]
"""

import argparse
import collections
import os
import pwd
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import harness  # noqa: E402
import startup_bench  # noqa: E402  (the cache home the programs get)
from session_bus import start_session_bus  # noqa: E402

GROUP = "vintrel_steps"
# (event, library, symbol, at its return): the marks every start passes, in order.
MARKS = (("app_in", "libQt6Widgets.so.6", "_ZN12QApplicationC1ERiPPci", False),
         ("app_out", "libQt6Widgets.so.6", "_ZN12QApplicationC1ERiPPci", True),
         ("profile_in", "libQt6WebEngineCore.so.6", "_ZN17QWebEngineProfileC1ERK7QStringP7QObject",
          False),
         ("profile_out", "libQt6WebEngineCore.so.6",
          "_ZN17QWebEngineProfileC1ERK7QStringP7QObject", True),
         ("loop", "libQt6Widgets.so.6", "_ZN12QApplication4execEv", False))
STEPS = (("exec -> application", "exec", "app_in"),
         ("application made", "app_in", "app_out"),
         ("application -> profile", "app_out", "profile_in"),
         ("profile made", "profile_in", "profile_out"),
         ("profile -> event loop", "profile_out", "loop"),
         ("exec -> event loop", "exec", "loop"))
RUN_FOR_S = 2.5
SHELL, FLOOR = "vintrel", "floor"


def library_paths(program):
    """{soname: path} of the libraries the loader gives program."""
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r"^\s*(\S+) => (\S+)", listing, re.MULTILINE))


def symbol_address(library, symbol):
    listing = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True,
                             text=True, check=True).stdout
    found = re.search(rf"^([0-9a-f]+) T {re.escape(symbol)}(@\S*)?$", listing, re.MULTILINE)
    if not found:
        raise SystemExit(f"{symbol} is not in {library}")
    return found.group(1)


def add_probes(baseline):
    libraries = library_paths(baseline)
    for event, soname, symbol, at_return in MARKS:
        library = libraries[soname]
        spec = f"{GROUP}:{event}=0x{symbol_address(library, symbol)}"
        if at_return:
            spec += "%return"
        subprocess.run(["perf", "probe", "-q", "-x", library, "-a", spec], check=True)


def remove_probes():
    subprocess.run(["perf", "probe", "-q", "-d", f"{GROUP}:*"], stderr=subprocess.DEVNULL)


def as_user(user):
    entry = pwd.getpwnam(user)
    return ["setpriv", f"--reuid={entry.pw_uid}", f"--regid={entry.pw_gid}", "--clear-groups"]


def prepare(root, user, software, bus_address):
    """The programs' working directories and their environment, all owned by user."""
    env = startup_bench.with_cache_home(
        harness.program_environment(root, os.path.join(root, "home")))
    # One back end for both, named: with nothing asked, the two may choose differently.
    env["QT_QUICK_BACKEND"] = startup_bench.BACK_ENDS[
        startup_bench.SOFTWARE if software else startup_bench.OPENGL]
    env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    workdirs = {}
    for name in (SHELL, FLOOR):
        workdirs[name] = os.path.join(root, name)
        shutil.copytree(os.path.join(REPO, "example"), workdirs[name],
                        ignore=shutil.ignore_patterns("cache", "debug"))
    os.makedirs(env["HOME"], exist_ok=True)
    entry = pwd.getpwnam(user)
    for folder, _, files in os.walk(root):
        for path in (folder, *(os.path.join(folder, name) for name in files)):
            os.chown(path, entry.pw_uid, entry.pw_gid)
    return env, workdirs


def start_once(command, workdir, env, user):
    subprocess.run([*as_user(user), "timeout", "-s", "TERM", str(RUN_FOR_S), *command],
                   cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.4)  # the engine's helpers leave after the browser process


def record(args, programs, env, workdirs):
    """The perf script text of every start, the first start of each program left out."""
    trace = os.path.join(tempfile.mkdtemp(prefix="vintrel-steps-"), "perf.data")
    for name in programs:  # warms file caches, fonts and ./cache, as the benchmark's warm-up does
        start_once(programs[name], workdirs[name], env, args.user)
    recorder = subprocess.Popen(["perf", "record", "-q", "-a", "-o", trace,
                                 "-e", "sched:sched_process_exec", "-e", "sched:sched_switch",
                                 "-e", f"{GROUP}:*"], stdout=subprocess.DEVNULL)
    time.sleep(1)
    names = list(programs)
    for index in range(args.starts):
        for name in names[index % 2:] + names[:index % 2]:
            start_once(programs[name], workdirs[name], env, args.user)
    recorder.send_signal(2)
    recorder.wait()
    script = subprocess.run(["perf", "script", "-i", trace, "-F", "comm,pid,tid,time,event,trace"],
                            capture_output=True, text=True, check=True).stdout
    shutil.rmtree(os.path.dirname(trace), ignore_errors=True)
    return script


LINE = re.compile(r"^\s*(.+?)\s+(\d+)/(\d+)\s+(\d+\.\d+):\s+(\S+):(?:\s+(.*))?$")
SWITCH = re.compile(r"prev_pid=(\d+) .*prev_state=(\S+) ==> .*next_pid=(\d+)")


def parse(script, executables):
    """[(program, {mark: time}, [(time, main thread's state from then)])] per start, in order."""
    starts = collections.OrderedDict()
    for line in script.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        _, pid, tid, when, event, rest = match.groups()
        when, rest = float(when), rest or ""
        if event == "sched:sched_process_exec":
            program = executables.get(re.search(r"filename=(\S+)", rest).group(1))
            if program and pid not in starts:
                starts[pid] = (program, {"exec": when}, [(when, "running")])
        elif event == "sched:sched_switch":
            previous, state, following = SWITCH.search(rest).groups()
            if previous in starts:
                waiting = "preempted" if state.startswith("R") else "blocked"
                starts[previous][2].append((when, waiting))
            if following in starts:
                starts[following][2].append((when, "running"))
        elif event.startswith(GROUP) and pid == tid and pid in starts:
            starts[pid][1].setdefault(event.split(":")[1].removesuffix("__return"), when)
    return [start for start in starts.values() if len(start[1]) == len(MARKS) + 1]


def split(states, begin, end):
    """The main thread's time in each state between begin and end, in ms."""
    spent = collections.Counter()
    for (since, state), (until, _) in zip(states, states[1:] + [(end, None)]):
        overlap = min(until, end) - max(since, begin)
        if overlap > 0:
            spent[state] += overlap * 1000
    return spent


def report(starts):
    counts = collections.Counter(name for name, _, _ in starts)
    print(f"{counts[SHELL]} / {counts[FLOOR]} starts; medians in ms, wall (the main thread's time "
          "running / waiting for a core / blocked)")
    print(f"{'step':24} {'vintrel':>30} {'floor':>30}   ratio (per-start pairs)")
    for label, begin, end in STEPS:
        cells, walls = [], {}
        for program in (SHELL, FLOOR):
            mine = [(marks, states) for name, marks, states in starts if name == program]
            walls[program] = [(marks[end] - marks[begin]) * 1000 for marks, _ in mine]
            parts = [split(states, marks[begin], marks[end]) for marks, states in mine]
            median = {state: statistics.median(part[state] for part in parts)
                      for state in ("running", "preempted", "blocked")}
            cells.append(f"{statistics.median(walls[program]):6.1f} ({median['running']:5.1f} / "
                         f"{median['preempted']:4.1f} / {median['blocked']:5.1f})")
        ratios = [shell / floor for shell, floor in zip(walls[SHELL], walls[FLOOR]) if floor > 0]
        print(f"{label:24} {cells[0]:>30} {cells[1]:>30}   {statistics.median(ratios):.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vintrel", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--starts", type=int, default=12)
    parser.add_argument("--software", action="store_true",
                        help="the software back end (QT_QUICK_BACKEND=software); "
                        "OpenGL (QT_QUICK_BACKEND=rhi) without it")
    parser.add_argument("--user", default="nobody", help="who the programs run as")
    args = parser.parse_args()
    if os.geteuid() != 0:
        raise SystemExit("step_probe.py needs root, for its probes; the programs run as --user")
    vintrel, baseline = os.path.realpath(args.vintrel), os.path.realpath(args.baseline)
    programs = {SHELL: [vintrel], FLOOR: [baseline, "--persistent"]}
    root = tempfile.mkdtemp(prefix="vintrel-steps-")
    os.chmod(root, 0o755)
    display, bus = harness.VirtualDisplay(), None
    remove_probes()
    try:
        add_probes(baseline)
        display.start()
        bus, address = start_session_bus(run_as=as_user(args.user))
        env, workdirs = prepare(root, args.user, args.software, address)
        script = record(args, programs, env, workdirs)
        report(parse(script, {vintrel: SHELL, baseline: FLOOR}))
    finally:
        remove_probes()
        if bus:
            harness.stop_process(bus)
        display.stop()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
