#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A computer lab on one class folder, over sshfs and over a slow school network.

    bench/network/measure.py --program PATH --report PATH --saver PATH --content DIR --earlier FILE
                             [--rounds 3] [--smoke]

Each figure is printed with its goal, and measured twice: on sshfs mounts of
the tests' own sshd on loopback ("plain"), and through a small proxy that
holds every piece of data 2 ms each way in front of it ("4 ms"), standing in
for a school network. Every machine is a mount of its own.

- Starts: fifteen `bukvoplet --class-folder=M --content=… --update-only` at
  once on a class folder already brought up to date (the start's work before
  its first window), the last to end against one start alone; goal at most
  1.5 (plain) and 2 (4 ms), and no start giving up its update.
- Saves: 25 pupils' "ОК" at the same moment, each on a machine of its own, the
  longest against one save alone; goal at most 3, and none refused.
- Report: `bukvoplet-report` of a class of 300 pupils with the 42 shipped
  topics; goal under 3 s through the proxy.

Exit status 0 whatever the figures (they depend on the machine's load), 77
where no share can be mounted. --smoke makes one short round of each with
three machines: the measurement itself must work.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "network"))

from delayproxy import SlowShare  # noqa: E402
from share import Share, skip_unless_possible  # noqa: E402

STARTS, SAVES, PUPILS = 15, 25, 300
GOALS = {"starts": {"plain": 1.5, "4 ms": 2.0}, "saves": {"plain": 3.0, "4 ms": 3.0}}
REPORT_GOAL = 3.0


def cp1251_lines(*lines):
    return b"".join(line.encode("cp1251") + b"\r\n" for line in lines)


def verdict(value, goal):
    return "ok" if value <= goal else "TOO SLOW"


def start_command(args, machine):
    return [args.program, f"--class-folder={machine}", f"--content={args.content}", f"--earlier={args.earlier}",
            "--update-only"]


def timed_at_once(commands):
    """Starts every command at once; the seconds from then to each one's end, and what each said."""
    started = time.monotonic()
    processes = [subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                 for command in commands]
    ends = [0.0] * len(processes)
    said = [""] * len(processes)

    def wait(k):
        out, err = processes[k].communicate(timeout=600)
        ends[k] = time.monotonic() - started
        said[k] = f"{processes[k].returncode} {out}{err}"

    threads = [threading.Thread(target=wait, args=(k,)) for k in range(len(processes))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return ends, said


def measure_starts(args, share, count, rounds):
    # Brought up to date once: the lab's every start after the first finds nothing to do.
    first = subprocess.run(start_command(args, share.machines[0]), capture_output=True, text=True, timeout=600)
    if first.returncode != 0:
        raise RuntimeError(f"the first start failed: {first.stdout}{first.stderr}")
    alone = [timed_at_once([start_command(args, share.machines[0])])[0][0] for _ in range(max(3, rounds))]
    worst, given_up = [], 0
    for _ in range(rounds):
        ends, said = timed_at_once([start_command(args, machine) for machine in share.machines[:count]])
        worst.append(max(ends))
        given_up += sum(1 for text in said if "не обновлены" in text or not text.startswith("0 "))
    return statistics.median(alone), statistics.median(worst), given_up, count * rounds


def make_class(share, count):
    """A class of `count` pupils on the server, each with a result in every topic: their names and the topics."""
    topics = len(open(os.path.join(share.server, "test.dat"), "rb").read().splitlines())
    names = [f"Ученик{k:03}" for k in range(1, count + 1)]
    with open(os.path.join(share.server, "users.dat"), "wb") as file:
        file.write(cp1251_lines(*names))
    for k, name in enumerate(names):
        with open(os.path.join(share.server, name + ".dat"), "wb") as file:
            file.write(b"".join(f"{(k + t) % 40 - 5:2} {20 + (k * t) % 90:2}\r\n".encode() for t in range(topics)))
    return names, topics


def measure_saves(args, share, count, rounds):
    pupils, topics = make_class(share, count)

    def saves_at_once(which):
        savers = [subprocess.Popen([args.saver, share.machines[k], pupils[k], str(k % topics), "5", "30"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) for k in which]
        for saver in savers:
            if saver.stdout.readline().strip() != "ready":
                raise RuntimeError("a saver did not start")
        for saver in savers:
            saver.stdin.write("go\n")
            saver.stdin.flush()
        times, refused = [], 0
        for saver in savers:
            milliseconds, outcome = saver.stdout.readline().split()
            times.append(float(milliseconds) / 1000)
            refused += outcome != "0"
            saver.stdin.close()
            saver.wait(timeout=60)
        return times, refused

    alone = [saves_at_once([0])[0][0] for _ in range(max(3, rounds))]
    worst, refused = [], 0
    for _ in range(rounds):
        times, failed = saves_at_once(range(count))
        worst.append(max(times))
        refused += failed
    return statistics.median(alone), statistics.median(worst), refused, count * rounds


def measure_report(args, share, pupils, rounds):
    make_class(share, pupils)
    times = []
    for _ in range(rounds):
        started = time.monotonic()
        done = subprocess.run([args.report, share.machines[0]], capture_output=True, timeout=600)
        times.append(time.monotonic() - started)
        if done.returncode != 0 or done.stdout.count(b"\n") < pupils:
            raise RuntimeError(f"the report failed: {done.stderr!r}")
    return statistics.median(times)


def print_ratio(what, measured, goal, condition, failed):
    """Prints "what N ms, one alone M ms: ratio (goal …)" with its verdict and the failures counted."""
    alone, worst, failures, tried = measured
    ratio = worst / alone
    judged = verdict(ratio, goal) if failures == 0 else "TOO SLOW"
    print(f"{what} {worst * 1000:.0f} ms, one alone {alone * 1000:.0f} ms: {ratio:.2f}"
          f" (goal at most {goal}, {condition})  {judged}, {failures} of {tried} {failed}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--program", "--report", "--saver", "--content", "--earlier"):
        parser.add_argument(option, required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--smoke", action="store_true")
    args = parser.parse_args()
    skip_unless_possible()
    starts, saves, pupils, rounds = (3, 3, 30, 1) if args.smoke else (STARTS, SAVES, PUPILS, args.rounds)

    for network, make in (("plain", Share), ("4 ms", SlowShare)):
        with make(max(starts, saves)) as share:
            for name in os.listdir(args.content):
                if name.endswith(".dat"):
                    shutil.copy(os.path.join(args.content, name), share.server)
            print_ratio(f"{network}: {starts} starts at once, the last", measure_starts(args, share, starts, rounds),
                        GOALS["starts"][network], "no update given up", "given up")
            print_ratio(f"{network}: {saves} saves at once, the longest", measure_saves(args, share, saves, rounds),
                        GOALS["saves"][network], "none refused", "refused")
            seconds = measure_report(args, share, pupils, rounds)
            goal = f" (goal under {REPORT_GOAL} s)  {verdict(seconds, REPORT_GOAL)}" if network == "4 ms" else ""
            print(f"{network}: the report of {pupils} pupils {seconds:.2f} s{goal}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
