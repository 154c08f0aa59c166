# SPDX-License-Identifier: GPL-3.0-or-later
"""A real computer lab on one class folder: machines imaged from one disk (one
machine id, one host name, process numbers that repeat, each in namespaces of
its own) on two sshfs mounts of one server folder, some slowed or stopped in
the middle of a change.

    lab.py SCENARIO --worker PATH --fixtures DIR [--program PATH --content DIR]
                    [--checker PATH --fault-shim PATH]

Scenarios:
  slow_holder     a save slowed 12 s in the middle of its change, and another
                  machine's save meanwhile: the slow one is not overrun (and,
                  with --checker, the same for an import slowed 12 s as it
                  writes the topic list while another machine imports)
  stopped_holder  a machine stopped (SIGSTOP) in the middle of a save is taken
                  over; once it runs again it writes nothing and says so, its
                  end leaves the new holder's lock alone, and a third machine
                  enters only once the second has let go
  class_saves     25 pupils on 25 processes save at once on the two mounts:
                  none is refused, every best is right
  not_a_lock      a pipe, a link (to nothing, to /dev/zero) and a folder at the
                  folder's lock and at a pupil's: every program ends or goes on
                  within its wait, says what is wrong, and writes nothing
Skipped where no share can be mounted.
"""

import argparse
import os
import queue
import signal
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import time

from share import Share, innermost, one_image, skip_unless_possible
from stress import WORDS, best, lines, outcome, rule_of_first_topic

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import _sanitizer_runtimes  # noqa: E402

PUPIL = "Аня"
# What Qt's own lock file says on standard error; the program has its own messages.
QT_LOCK_MESSAGES = ("Could not remove our own lock file", "setNativeLocks failed", "modification time in the future",
                    "QLockFile")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Machine:
    """One command on one more machine of the lab's image, its lines read as they come."""

    def __init__(self, command, env=None):
        self.started = time.monotonic()
        self.process = subprocess.Popen(one_image(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=env)
        self.said = queue.Queue()
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.said.put((time.monotonic(), line.rstrip("\n")))
        self.said.put((time.monotonic(), None))

    def next_line(self, timeout):
        """The next line and when it came, or None when none came in time."""
        try:
            when, line = self.said.get(timeout=timeout)
        except queue.Empty:
            return None, None
        if line is not None:
            self.lines.append(line)
        return line, when

    def finish(self, timeout):
        """Waits for the end: its exit status, all it said, and how long it ran."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"{self.process.args[-6:]} still ran after {timeout} s")
        ended = time.monotonic()
        while True:
            line, _ = self.next_line(5)
            if line is None:
                break
        said = "\n".join(self.lines + [self.process.stderr.read()])
        for message in QT_LOCK_MESSAGES:
            check(message not in said, f"{self.process.args[-6:]} said {said!r}")
        return status, said, ended - self.started


def record(folder, user, topic):
    return tuple(int(v) for v in lines(os.path.join(folder, user + ".dat"))[topic].split())


def slow_holder(share, args):
    server, one, two = share.server, share.machines[0], share.machines[1]
    before = record(server, PUPIL, 0)
    # The other's result is the better one: a stale write of the slow one would lose it.
    slow = Machine([args.worker, one, "save", PUPIL, "0", "10", "50", "12"])
    line, _ = slow.next_line(15)
    check(line == "changing", f"the slow save did not get to its change: {line}")
    other = Machine([args.worker, two, "save", PUPIL, "0", "20", "30"])
    status, said, slow_took = slow.finish(30)
    check(status == 0 and "done" in said.splitlines(), f"the slow save was overrun: {said}")
    status, said_other, other_took = other.finish(30)
    # It waited its whole time (the slow one held the lock 12 s), or it came after.
    check(said_other.startswith(("busy", "done")), f"the other save: {said_other}")
    expected = best(before, 10, 50)
    if said_other.startswith("done"):
        check(other.started + other_took > slow.started + slow_took, "the other save was done before the slow one")
        expected = best(expected, 20, 30)
    check(record(server, PUPIL, 0) == expected, f"{PUPIL}.dat holds {record(server, PUPIL, 0)}, not {expected}")

    if not args.checker:
        return
    topics_before = lines(os.path.join(server, "test.dat"))
    scratch = tempfile.mkdtemp()
    try:
        words = os.path.join(scratch, "words.txt")
        with open(words, "w", encoding="utf-8") as file:
            file.write(WORDS)
        rule = rule_of_first_topic(args.content)

        def importing(machine, title, env=None):
            return Machine(["env"] + (env or []) + [args.checker, "--import", words, "--title", title, "--rule",
                                                    rule, machine])

        preload = ":".join([*_sanitizer_runtimes(args.checker), args.fault_shim])
        slow = importing(one, "Медленная тема", [f"LD_PRELOAD={preload}", "BUKVOPLET_FAULT=rename:test.dat:sleep=12"])
        time.sleep(1)
        other = importing(two, "Другая тема")
        slow_status, slow_said, _ = slow.finish(60)
        other_status, other_said, _ = other.finish(60)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    topics = lines(os.path.join(server, "test.dat"))
    check(topics[:len(topics_before)] == topics_before, f"test.dat lost its lines: {topics}")
    added = sorted(line[5:] for line in topics[len(topics_before):])
    check(slow_status == 0, f"the slow import failed: {slow_said}")
    if other_status == 0:
        check(added == ["Другая тема", "Медленная тема"], f"both imports said they added, test.dat: {topics}")
        check(len({line[:4] for line in topics}) == len(topics), f"two topics of one code: {topics}")
    else:
        check("was not let go: nothing written" in other_said, f"the other import: {other_said}")
        check(added == ["Медленная тема"], f"test.dat after the imports: {topics}")


def stopped_holder(share, args):
    server, one, two = share.server, share.machines[0], share.machines[1]
    before = record(server, PUPIL, 0)
    lock = subprocess.run([args.worker, one, "lock-of", PUPIL], capture_output=True, text=True,
                          check=True).stdout.strip()
    stopped = Machine([args.worker, one, "save", PUPIL, "0", "20", "30", "3"])
    line, _ = stopped.next_line(15)
    check(line == "changing", f"the first save did not get to its change: {line}")
    pid = innermost(stopped.process)
    os.kill(pid, signal.SIGSTOP)
    try:
        second = Machine([args.worker, two, "save", PUPIL, "0", "10", "50", "6"])
        line, _ = second.next_line(15)
        check(line == "changing", f"the second save did not take the stopped machine's lock over: {line}")
        with open(os.path.join(server, lock), "rb") as file:
            second_lock = file.read()[:32]
    finally:
        os.kill(pid, signal.SIGCONT)
    status, said, _ = stopped.finish(15)
    check(status != 0 and "lock taken over" in said.splitlines(), f"the stopped save, run again: {said}")
    # The second is still in its change: the first one's end left its lock alone.
    with open(os.path.join(server, lock), "rb") as file:
        check(file.read()[:32] == second_lock, "the stopped machine's end removed or replaced the second's lock")
    check(record(server, PUPIL, 0) == before, f"{PUPIL}.dat changed under the second's lock: "
                                              f"{record(server, PUPIL, 0)}")
    third = Machine([args.worker, one, "save", PUPIL, "0", "5", "60", "1"])
    line, _ = third.next_line(20)
    check(line == "changing", f"the third save did not get to its change: {line}")
    # Inside only once the second wrote and let go: the lock is the third's own.
    with open(os.path.join(server, lock), "rb") as file:
        check(file.read()[:32] != second_lock, "the third machine entered while the second held the lock")
    check(record(server, PUPIL, 0) == best(before, 10, 50), "the third entered before the second had written")
    for machine in (second, third):
        status, said, _ = machine.finish(20)
        check(status == 0 and "done" in said.splitlines(), f"{machine.process.args[-7:]}: {said}")
    check(record(server, PUPIL, 0) == best(best(before, 10, 50), 5, 60),
          f"{PUPIL}.dat holds {record(server, PUPIL, 0)}")
    check(not os.path.exists(os.path.join(server, lock)), "the pupil's lock is left")


def class_saves(share, args):
    server = share.server
    pupils = [f"Ученик{k:02}" for k in range(1, 26)]
    with open(os.path.join(server, "users.dat"), "wb") as file:
        file.write("".join(name + "\r\n" for name in [PUPIL] + pupils).encode("cp1251"))
    for name in pupils:
        with open(os.path.join(server, name + ".dat"), "wb") as file:
            file.write(b" 0  0\r\n 0  0\r\n")
    count = 10
    machines = [Machine([args.worker, share.machines[k % 2], "saves", name, str(k), str(count)])
                for k, name in enumerate(pupils, 1)]
    problems = []
    for k, (name, machine) in enumerate(zip(pupils, machines), 1):
        status, said, _ = machine.finish(120)
        if status != 0:
            problems.append(f"{name}: {said}")
        expected = [(0, 0), (0, 0)]
        for save in range(1, count + 1):
            expected[save % 2] = best(expected[save % 2], *outcome(k, save))
        saved = [record(server, name, topic) for topic in (0, 1)]
        if saved != expected:
            problems.append(f"{name}.dat holds {saved}, the best saved were {expected}")
    check(not problems, "; ".join(problems))


def snapshot(folder):
    kept = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        info = os.lstat(path)
        if stat.S_ISREG(info.st_mode):
            with open(path, "rb") as file:
                kept[name] = file.read()
        else:
            kept[name] = (stat.S_IFMT(info.st_mode), info.st_ino)
    return kept


def not_a_lock(share, args):
    server, one = share.server, share.machines[0]
    pupil_lock = subprocess.run([args.worker, one, "lock-of", PUPIL], capture_output=True, text=True,
                                check=True).stdout.strip()
    scratch = tempfile.mkdtemp()
    words = os.path.join(scratch, "words.txt")
    with open(words, "w", encoding="utf-8") as file:
        file.write(WORDS)
    try:
        for kind in ("pipe", "link to nothing", "link to /dev/zero", "folder"):
            for name in ("folder.lock", pupil_lock):
                path = os.path.join(server, name)
                if kind == "pipe":
                    os.mkfifo(path)
                elif kind == "folder":
                    os.mkdir(path)
                else:
                    os.symlink("/dev/zero" if kind.endswith("zero") else "nowhere", path)
                before = snapshot(server)
                runs = []
                if name == pupil_lock:
                    runs.append(("save", [args.worker, one, "save", PUPIL, "0", "9", "9"], "lock not a file", 1))
                    runs.append(("delete", [args.worker, one, "delete", PUPIL], "lock not a file", 1))
                else:
                    runs.append(("add", [args.worker, one, "add", "Новый"], "lock not a file", 1))
                    runs.append(("delete", [args.worker, one, "delete", PUPIL], "lock not a file", 1))
                    if args.program:
                        runs.append(("start", [args.program, f"--class-folder={one}", f"--content={args.content}",
                                               "--update-only"], "на месте её замка folder.lock стоит не файл", 0))
                    if args.checker:
                        runs.append(("import", [args.checker, "--import", words, "--title", "Тема", "--rule",
                                                rule_of_first_topic(args.content), one],
                                     "no file but a link, a folder or a pipe", None))
                for what, command, message, wanted in runs:
                    status, said, took = Machine(command).finish(30)
                    where = f"{kind} at {name}, {what}"
                    check(took < 12, f"{where}: took {took:.1f} s")
                    check(message in said, f"{where}: said {said!r}")
                    check(status == wanted if wanted is not None else status != 0, f"{where}: exit status {status}")
                check(snapshot(server) == before, f"{kind} at {name}: the folder changed")
                if kind == "folder":
                    os.rmdir(path)
                else:
                    os.unlink(path)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["slow_holder", "stopped_holder", "class_saves", "not_a_lock"])
    parser.add_argument("--worker", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--program")
    parser.add_argument("--content")
    parser.add_argument("--checker")
    parser.add_argument("--fault-shim")
    args = parser.parse_args()
    skip_unless_possible()
    with Share() as share:
        for name in os.listdir(args.fixtures):
            shutil.copy(os.path.join(args.fixtures, name), share.server)
        try:
            globals()[args.scenario](share, args)
        except Failure as failure:
            print(f"{args.scenario}: {failure}", file=sys.stderr)
            return 1
    print(f"{args.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
