#!/usr/bin/env python3
"""Navigation after navigation: vintrel against the bare engine, for as long as a user browses.

Each program in turn shows the start-up benchmark's pages maximised on a virtual screen, with a
session bus and Qt's default graphics back end (or the software one with --software); after its
start page the page navigates between two local pages without end, each reporting its own
navigation start -> load event to a loopback server. Once the first report is in and two more
seconds have passed, the benchmark counts for --seconds: navigations a second, their median
navigation -> load, and the CPU time of the program's main thread and of its whole process tree
per navigation (what the shell's main thread does at every frame shows there, where a run of
five navigations hides it in its spread). Runs alternate the programs; the report gives medians
over --runs runs and the ratio of vintrel to the floor.

    navigation_loop.py --vintrel build/vintrel --baseline build/startup_baseline
                       [--seconds 20] [--runs 3] [--software]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import startup_bench  # noqa: E402  (its pages and the programs' environment)
from display import VirtualDisplay  # noqa: E402
from loopback_server import LoopbackServer, Reply  # noqa: E402
from processes import descendants, stop_process  # noqa: E402
from session_bus import start_session_bus  # noqa: E402

SETTLE_SECONDS = 2.0
FIRST_REPORT_TIMEOUT_S = 60
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
FIGURES = (("per_second", "navigations a second"),
           ("navigation_ms", "navigation -> load [ms]"),
           ("main_thread_ms", "main thread CPU per navigation [ms]"),
           ("tree_ms", "process tree CPU per navigation [ms]"))


def cpu_ticks(stat_path):
    fields = open(stat_path).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def tree_ticks(pid):
    total = 0
    for member in [pid, *descendants(pid)]:
        try:
            total += cpu_ticks(f"/proc/{member}/stat")
        except OSError:
            pass  # ended between the listing and the read
    return total


def navigation_times(requested):
    return [ms for _, ms in startup_bench.reports(requested)]


def measure(command, workdir, env, server, seconds):
    server.requested.clear()
    program = subprocess.Popen(command, cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + FIRST_REPORT_TIMEOUT_S
        while not navigation_times(list(server.requested)):
            if time.monotonic() > deadline or program.poll() is not None:
                raise SystemExit(f"{command[0]}: no navigation reported")
            time.sleep(0.05)
        time.sleep(SETTLE_SECONDS)
        seen = len(server.requested)
        main_before = cpu_ticks(f"/proc/{program.pid}/task/{program.pid}/stat")
        tree_before, started = tree_ticks(program.pid), time.monotonic()
        time.sleep(seconds)
        times = navigation_times(list(server.requested)[seen:])
        main_ms = (cpu_ticks(f"/proc/{program.pid}/task/{program.pid}/stat") - main_before) \
            * 1000 / CLOCK_TICKS
        tree_ms = (tree_ticks(program.pid) - tree_before) * 1000 / CLOCK_TICKS
        elapsed = time.monotonic() - started
    finally:
        stop_process(program)
    if not times:
        raise SystemExit(f"{command[0]}: no navigation in {seconds} s")
    return dict(per_second=len(times) / elapsed, navigation_ms=statistics.median(times),
                main_thread_ms=main_ms / len(times), tree_ms=tree_ms / len(times))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vintrel", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--software", action="store_true", help="the software back end")
    args = parser.parse_args()
    startup_bench.NAVIGATIONS = 10 ** 9  # the pages navigate on for as long as they run

    root = tempfile.mkdtemp(prefix="vintrel-navigation-loop-")
    display = VirtualDisplay()
    display.start()
    bus, address = start_session_bus()
    back_end = startup_bench.SOFTWARE if args.software else startup_bench.DEFAULT
    env = startup_bench.environments(root, address)[back_end]
    programs = {"vintrel": [os.path.abspath(args.vintrel)],
                "floor": [os.path.abspath(args.baseline), "--persistent"]}
    results = {name: [] for name in programs}
    try:
        with LoopbackServer({"/report": Reply(b"")}) as server:
            for run in range(args.runs):
                for name, command in programs.items():
                    workdir = startup_bench.prepare_workdir(root, f"{name}-{run}", "example",
                                                            server)
                    results[name].append(measure(command, workdir, env, server, args.seconds))
                    print(f"run {run + 1}, {name}: " + ", ".join(
                        f"{label} {results[name][-1][key]:.1f}" for key, label in FIGURES),
                        file=sys.stderr, flush=True)
    finally:
        display.stop()
        stop_process(bus)
        shutil.rmtree(root, ignore_errors=True)

    print(f"{back_end} back end, {args.runs} runs of {args.seconds:g} s; medians")
    print(f"  {'':38s}{'vintrel':>10s}{'floor':>10s}{'ratio':>8s}")
    for key, label in FIGURES:
        shell, floor = (statistics.median(run[key] for run in results[name])
                        for name in programs)
        print(f"  {label:38s}{shell:10.1f}{floor:10.1f}{shell / floor:8.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
