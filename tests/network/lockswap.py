# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil's account turns the class folder's locks against another's program.

    lockswap.py --worker PATH --fixtures DIR

Two unprivileged uids of one gid (setpriv) share a setgid, group-writable
class folder. While one adds and deletes users and saves results, the other
puts, in a loop, a link to the first one's private 0600 file, a link to
/dev/zero or a pipe where the folder's lock and the pupil's lock are made, and
takes them away again. Afterwards: the private file has the same bytes and
mode, no change hung, every change that was made left the folder's files in
the program's layout, and no lock is left behind.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from share import SKIP, accounts_arguments, class_folder_for_accounts

VICTIM, PUPIL, CLASS = 52011, 52012, 52010
SWAPPER = r"""
import os, sys, time
folder, private, names = sys.argv[1], sys.argv[2], sys.argv[3:]
deadline = time.monotonic() + 60
kinds = ("private", "zero", "fifo")
open(os.path.join(folder, "swapping"), "w").close()
n = 0
while time.monotonic() < deadline and not os.path.exists(os.path.join(folder, "stop")):
    n += 1
    path = os.path.join(folder, names[n % len(names)])
    kind = kinds[n % len(kinds)]
    try:
        if kind == "fifo":
            os.mkfifo(path)
        else:
            os.symlink(private if kind == "private" else "/dev/zero", path)
    except OSError:
        continue
    time.sleep(0.002)
    try:
        os.unlink(path)
    except OSError:
        pass
    time.sleep(0.003)
os.unlink(os.path.join(folder, "swapping"))
"""
RECORD = re.compile(rb"( ?-?\d+ +-?\d+ *\r\n)*")


def main():
    args = accounts_arguments()
    if args is None:
        return SKIP

    problems = []
    root = tempfile.mkdtemp(prefix="bukvoplet-lockswap-")
    try:
        folder, worker = class_folder_for_accounts(root, args, CLASS)
        private = os.path.join(root, "private")
        with open(private, "wb") as file:
            file.write(b"the victim's own\n")
        os.chown(private, VICTIM, VICTIM)
        os.chmod(private, 0o600)

        def as_uid(uid, command):
            return ["setpriv", f"--reuid={uid}", f"--regid={CLASS}", "--clear-groups"] + command

        pupil_lock = subprocess.run([args.worker, folder, "lock-of", "Аня"], capture_output=True, text=True,
                                    check=True).stdout.strip()
        swapper = subprocess.Popen(as_uid(PUPIL, [sys.executable, "-c", SWAPPER, folder, private, "folder.lock",
                                                  pupil_lock]))
        deadline = time.monotonic() + 10
        while not os.path.exists(os.path.join(folder, "swapping")) and time.monotonic() < deadline:
            time.sleep(0.01)
        changes = [subprocess.Popen(as_uid(VICTIM, [worker, folder, *change]), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True, preexec_fn=lambda: os.umask(0o022))
                   for change in (["users", "1", "40"], ["saves", "Аня", "1", "300"])]
        refused = []
        for change in changes:
            try:
                # Every change ends within its wait, however many the swapper spoils.
                refused += change.communicate(timeout=240)[1].splitlines()
            except subprocess.TimeoutExpired:
                change.kill()
                change.wait()
                problems.append(f"{change.args[-4:]} hung")
        # Refused for what stood at the lock's name, and for nothing else.
        if not any(line.endswith(": lock not a file") for line in refused):
            problems.append("no change met what the other account put at a lock's name")
        problems += [line for line in refused if not line.endswith((": lock not a file", ": busy"))]
        open(os.path.join(folder, "stop"), "w").close()
        swapper.wait(timeout=30)
        os.unlink(os.path.join(folder, "stop"))

        with open(private, "rb") as file:
            if file.read() != b"the victim's own\n":
                problems.append("the private file was written")
        mode = os.stat(private).st_mode & 0o7777
        if mode != 0o600:
            problems.append(f"the private file was made {oct(mode)}")
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if name.endswith(".lock") or ".lock." in name:
                problems.append(f"{name} is left")
            elif name.endswith(".dat") and name[:4] not in ("0101", "0102") and name not in ("users.dat",
                                                                                                 "test.dat"):
                with open(path, "rb") as file:
                    if not RECORD.fullmatch(file.read()):
                        problems.append(f"{name} is not in the program's layout")
    finally:
        shutil.rmtree(root, ignore_errors=True)

    for problem in problems:
        print(f"lock swap: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("lock swap: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
