# SPDX-License-Identifier: GPL-3.0-or-later
"""A share lost in the middle of "Удалить", and brought back.

    cutmount.py --worker PATH --fault-shim PATH --fixtures DIR

Machine 1 (a running program, as the trainer enters the folder) deletes a
pupil and is stopped as it is about to write the new user list, after his
score file went aside; its sshfs is then killed, as a share lost, and it goes
on: nothing is written and it says the folder is not reachable. Machine 2 then
saves a result for the pupil, who is still listed: the older results are put
back first and the new one goes into them. The share is mounted again on
machine 1, and the same running program saves again without a restart. The
pupil's results are whole at the end, with nothing left aside. Skipped where
no share can be mounted.
"""

import argparse
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from desktop import _sanitizer_runtimes  # noqa: E402
from share import Share, skip_unless_possible  # noqa: E402

# The outcomes the worker says.
DONE, FOLDER_GONE = "done", "folder gone"


def cp1251_lines(*lines):
    return b"".join(line.encode("cp1251") + b"\r\n" for line in lines)


def sshfs_of(mount):
    """The process id of the sshfs the test started for that mount."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as file:
                argv = file.read().split(b"\0")
        except OSError:
            continue
        if argv and os.path.basename(argv[0]) == b"sshfs" and os.fsencode(mount) in argv:
            return int(entry)
    raise RuntimeError(f"no sshfs for {mount}")


def wait_until(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(0.02)


def state_of(pid):
    with open(f"/proc/{pid}/stat") as file:
        return file.read().rsplit(")", 1)[1].split()[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--worker", required=True)
    parser.add_argument("--fault-shim", required=True)
    parser.add_argument("--fixtures", required=True)
    args = parser.parse_args()
    skip_unless_possible()

    problems = []

    def check(condition, message):
        if not condition:
            problems.append(message)

    with Share() as share:
        for name in ("test.dat", "0101.dat", "0102.dat"):
            with open(os.path.join(args.fixtures, name), "rb") as source, \
                    open(os.path.join(share.server, name), "wb") as target:
                target.write(source.read())
        listed = cp1251_lines("Аня", "Борис")
        with open(os.path.join(share.server, "users.dat"), "wb") as file:
            file.write(listed)
        older = b" 3  40\r\n 7  90\r\n"
        with open(os.path.join(share.server, "Аня.dat"), "wb") as file:
            file.write(older)

        one = share.machines[0]
        env = dict(os.environ, LD_PRELOAD=":".join([*_sanitizer_runtimes(args.worker), args.fault_shim]),
                   BUKVOPLET_FAULT="rename:users.dat:stop")
        session = subprocess.Popen([args.worker, one, "session"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   text=True, env=env)
        try:
            session.stdin.write("delete Аня\n")
            session.stdin.flush()
            wait_until("machine 1 to stop before it writes users.dat", lambda: state_of(session.pid) == "T", 30)
            check(not os.path.exists(os.path.join(share.server, "Аня.dat")),
                  "the score file was not aside when the deletion stopped")
            # The share goes away under it.
            os.kill(sshfs_of(one), signal.SIGKILL)
            os.kill(session.pid, signal.SIGCONT)
            answer = session.stdout.readline().strip()
            check(answer == f"delete Аня: {FOLDER_GONE}", f"the cut deletion came out as {answer!r}")
            with open(os.path.join(share.server, "users.dat"), "rb") as file:
                check(file.read() == listed, "the cut deletion changed users.dat")

            # Another machine saves for the pupil, still listed: topic 1, better than 7 in 90 s.
            saved = subprocess.run([args.worker, share.machines[1], "save", "Аня", "1", "9", "50"],
                                   capture_output=True, text=True, timeout=60)
            check(saved.returncode == 0, f"machine 2's save failed: {saved.stdout}{saved.stderr}")
            with open(os.path.join(share.server, "Аня.dat"), "rb") as file:
                check(file.read() == b" 3  40\r\n 9  50\r\n", "machine 2's save did not go into the older results")

            # The share back on machine 1: the same program saves topic 0 without a restart.
            subprocess.run(["fusermount", "-u", "-z", one], check=True)
            share.mounted.remove(one)
            os.rmdir(one)
            share._mount(one)
            session.stdin.write("save Аня 0 5 30\n")
            session.stdin.flush()
            answer = session.stdout.readline().strip()
            check(answer == f"save Аня 0 5 30: {DONE}", f"machine 1's save after the share came back: {answer!r}")
            session.stdin.close()
            check(session.wait(timeout=30) == 0, "machine 1's program did not end cleanly")
        finally:
            if session.poll() is None:
                session.kill()
                session.wait()

        with open(os.path.join(share.server, "Аня.dat"), "rb") as file:
            check(file.read() == b" 5  30\r\n 9  50\r\n", "Аня's results are not whole")
        with open(os.path.join(share.server, "users.dat"), "rb") as file:
            check(file.read() == listed, "users.dat changed")
        left = [name for name in os.listdir(share.server) if name.startswith(".deleting-")]
        check(not left, f"left aside: {left}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
