# SPDX-License-Identifier: GPL-3.0-or-later
"""Two lab computers on one class folder: two real programs, each on its own X
display and its own sshfs mount of one server folder, driven as pupils would.

    twomachines.py SCENARIO --program PATH --fixtures DIR --shots DIR --worker PATH

Scenarios: add_and_delete (machine 1 adds a user while machine 2, whose user
window was open before, deletes another: both changes stay), saves_at_once (the
same pupil finishes a topic on each machine and both press "ОК" together: both
results stay), lock_left (a lock file left by a killed process, and one of a
machine that went away, are taken over once unchanged for the stale time). Skipped where no share can be mounted.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import Failure, Session, wait_until  # noqa: E402
from scenarios import (FIXTURE_WORDS, RESULT, RESULT_TITLE, RIGHT, TOPICS, TOPICS_TITLE, USERS,  # noqa: E402
                       USERS_TITLE, _select_last, answer, choose_user, cp1251_lines, open_test, start_test)
from share import Share, skip_unless_possible  # noqa: E402

LOCK = "folder.lock"


class Machine(Session):
    """A session whose working folder is this machine's mount of the class folder."""

    def __init__(self, program, mount, shots, name):
        empty = os.path.join(mount, ".no-fixtures")
        os.makedirs(empty, exist_ok=True)
        super().__init__(program, empty, shots, name)
        shutil.rmtree(self.workdir, ignore_errors=True)
        os.rmdir(empty)
        self.workdir = mount

    def __exit__(self, *exc):
        # The mount is the class's folder: only what the session started goes.
        self.workdir = None
        self.stop_processes()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False


def check(condition, message):
    if not condition:
        raise Failure(message)


def server_file(share, name):
    with open(os.path.join(share.server, name), "rb") as file:
        return file.read()


def select_entry(session, window, rect, row):
    """Clicks the first entry of a list, then goes down `row` entries with the keyboard."""
    left, top = rect[0] // 15, rect[1] // 15
    session.xdotool("mousemove", "--window", window.id, left + 20, top + 6, "click", "1")
    for _ in range(row):
        session.xdotool("key", "Down")


def add_and_delete(share, one, two):
    with open(os.path.join(share.server, "users.dat"), "wb") as file:
        file.write(cp1251_lines("Аня", "Борис"))
    shutil.copy(os.path.join(share.server, "Аня.dat"), os.path.join(share.server, "Борис.dat"))
    for machine in (one, two):
        machine.start_program()
    users_one = one.settled(one.window(USERS_TITLE))
    users_two = two.settled(two.window(USERS_TITLE))

    one.click(users_one, USERS["Text1"])
    one.type_text("Вера")
    one.click(users_one, USERS["Command1"])
    wait_until("users.dat to gain Вера", lambda: server_file(share, "users.dat") == cp1251_lines("Аня", "Борис", "Вера"),
               15)

    # Machine 2's window still lists Аня and Борис, as it read them.
    select_entry(two, users_two, USERS["List1"], 1)
    two.click(users_two, USERS["Command3"])
    wait_until("users.dat to lose Борис", lambda: server_file(share, "users.dat") == cp1251_lines("Аня", "Вера"), 15)
    check(os.path.exists(os.path.join(share.server, "Вера.dat")), "Вера's score file is gone")
    # The score file goes to the deleted pupils once the new list is in place, a moment later.
    deleted = os.path.join(share.server, "deleted-pupils")
    wait_until("Борис's score file to go to the deleted pupils",
               lambda: os.path.isdir(deleted) and [name.split(" ", 1)[1] for name in os.listdir(deleted)] == ["Борис.dat"],
               15)
    check(not os.path.exists(os.path.join(share.server, "Борис.dat")), "Борис's score file stayed")
    two.screenshot(users_two, "after-delete")
    # Its list is now the file's: the last entry is Вера, and choosing it goes on with her.
    _select_last(two, users_two, USERS["List1"])
    topics = choose_user(two, users_two)
    check(topics is not None, "machine 2 did not go on to the topics")
    wait_until("the lock to be let go", lambda: not os.path.exists(os.path.join(share.server, LOCK)), 5)


def saves_at_once(share, one, two):
    for machine in (one, two):
        machine.start_program()
    tests = []
    for number, machine in enumerate((one, two)):
        users = machine.settled(machine.window(USERS_TITLE))
        topics = machine.settled(choose_user(machine, users))
        if number == 1:
            _select_last(machine, topics, TOPICS["List1"])
        tests.append(open_test(machine, topics))
    # Each test is played to its results window, which waits there for "ОК":
    # 0101 has five words, all right on choice 1; 0102 two, right on choice 2.
    for machine, test, count, button in ((one, tests[0], FIXTURE_WORDS, RIGHT), (two, tests[1], 2, "Command4")):
        word = start_test(machine, test)[1]
        for _ in range(count):
            word = answer(machine, test, word, button)
        machine.window(RESULT_TITLE, timeout=10)
    results = [machine.settled(machine.window(RESULT_TITLE, timeout=10)) for machine in (one, two)]
    for machine, result in zip((one, two), results):
        machine.click(result, RESULT["Command1"])
    for machine in (one, two):
        machine.gone(RESULT_TITLE)
        machine.window(TOPICS_TITLE)
    scores = server_file(share, "Аня.dat").decode("cp1251").split("\r\n")
    check(len(scores) == 3 and scores[0].split()[0] == "5" and scores[1].split()[0] == "2",
          f"Аня.dat does not keep both results: {scores}")


def lock_left(share, one, two, worker):
    one.start_program()
    users = one.settled(one.window(USERS_TITLE))
    # A machine that took the lock and was switched off in the middle of a change.
    holder = subprocess.Popen([worker, two.workdir, "hold"], stdout=subprocess.PIPE, text=True)
    check(holder.stdout.readline().strip() == "held", "the holder did not get the lock")
    holder.send_signal(signal.SIGKILL)
    holder.wait()
    check(os.path.exists(os.path.join(share.server, LOCK)), "the killed holder's lock file is gone")
    started = time.monotonic()
    one.click(users, USERS["Text1"])
    one.type_text("Гена")
    one.click(users, USERS["Command1"])
    # Nothing in the file tells a process gone from one of a machine imaged from
    # the same disk: the lock is taken over once it stays unchanged for the stale time.
    wait_until("users.dat to gain Гена", lambda: b"\xc3\xe5\xed\xe0\r\n" in server_file(share, "users.dat"), 15)
    check(time.monotonic() - started > 7, "the lock of a killed holder was taken over before the stale time")
    check(len(one.shown_windows(USERS_TITLE)) == 1, "a message came up")

    # A lock of another machine's: taken over once it has stayed unchanged for the stale time.
    with open(os.path.join(share.server, LOCK), "w") as lock:
        lock.write("4242\nbukvoplet\nclass-pc-07\n")
    one.click(users, USERS["Text1"])
    one.xdotool("key", "ctrl+a")
    one.type_text("Дина")
    one.click(users, USERS["Command1"])
    wait_until("users.dat to gain Дина", lambda: b"\xc4\xe8\xed\xe0\r\n" in server_file(share, "users.dat"), 20)
    check(len(one.shown_windows(USERS_TITLE)) == 1, "a message came up")
    wait_until("the lock to be let go", lambda: not os.path.exists(os.path.join(share.server, LOCK)), 5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["add_and_delete", "saves_at_once", "lock_left"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--worker", required=True)
    args = parser.parse_args()
    skip_unless_possible()
    with Share() as share:
        for name in os.listdir(args.fixtures):
            shutil.copy(os.path.join(args.fixtures, name), share.server)
        one = Machine(args.program, share.machines[0], args.shots, f"{args.scenario}-machine1")
        two = Machine(args.program, share.machines[1], args.shots, f"{args.scenario}-machine2")
        with one, two:
            try:
                if args.scenario == "lock_left":
                    lock_left(share, one, two, args.worker)
                else:
                    globals()[args.scenario](share, one, two)
            except Failure as failure:
                print(f"{args.scenario}: {failure}", file=sys.stderr)
                for machine in (one, two):
                    output = machine.program_output()
                    if output:
                        print(f"{machine.name} said on stderr:\n{output[-5000:]}", file=sys.stderr)
                return 1
    print(f"{args.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
