# SPDX-License-Identifier: GPL-3.0-or-later
"""Two pupils' accounts of one group on a setgid, group-writable class folder.

    twousers.py --worker PATH --fixtures DIR

Each change runs as one of two unprivileged uids of one gid (setpriv, no
accounts needed), one after the other: each can add, delete and save after
the other, every file stays in the group and group-writable, and a lock left
by one account's killed process is taken over by the other after the stale time.
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

from share import SKIP, accounts_arguments, class_folder_for_accounts

PUPIL_ONE, PUPIL_TWO, CLASS = 52001, 52002, 52000


def main():
    args = accounts_arguments()
    if args is None:
        return SKIP

    problems = []
    root = tempfile.mkdtemp(prefix="bukvoplet-accounts-")
    try:
        # The worker must be reachable by the pupils' uids; the folder set up
        # as docs/developing.md tells an administrator to.
        folder, worker = class_folder_for_accounts(root, args, CLASS)

        def run(uid, *change):
            command = ["setpriv", f"--reuid={uid}", f"--regid={CLASS}", "--clear-groups", worker, folder, *change]
            done = subprocess.run(command, capture_output=True, text=True, timeout=60,
                                  preexec_fn=lambda: os.umask(0o022))
            if done.returncode != 0:
                problems.append(f"uid {uid}: {' '.join(change)}: {done.stdout}{done.stderr}")

        run(PUPIL_ONE, "add", "Петя")
        run(PUPIL_TWO, "add", "Катя")
        run(PUPIL_TWO, "delete", "Петя")
        run(PUPIL_ONE, "add", "Лена")
        run(PUPIL_ONE, "delete", "Катя")
        run(PUPIL_ONE, "save", "Лена", "0", "4", "30")
        run(PUPIL_TWO, "save", "Лена", "1", "2", "20")
        run(PUPIL_ONE, "save", "Лена", "1", "2", "15")

        # Pupil one's program is killed holding the lock; pupil two takes it over
        # once it stayed unchanged for the stale time, by the folder's group write.
        holder = subprocess.Popen(["setpriv", f"--reuid={PUPIL_ONE}", f"--regid={CLASS}", "--clear-groups", worker,
                                   folder, "hold"], stdout=subprocess.PIPE, text=True,
                                  preexec_fn=lambda: os.umask(0o022))
        if holder.stdout.readline().strip() != "held":
            problems.append("pupil one did not get the lock")
        holder.send_signal(signal.SIGKILL)
        holder.wait()
        run(PUPIL_TWO, "add", "Оля")

        with open(os.path.join(folder, "users.dat"), "rb") as file:
            users = file.read().decode("cp1251").split("\r\n")[:-1]
        if users != ["Аня", "Лена", "Оля"]:
            problems.append(f"users.dat holds {users}")
        with open(os.path.join(folder, "Лена.dat"), "rb") as file:
            scores = [line.split() for line in file.read().decode("cp1251").split("\r\n")[:-1]]
        if scores != [["4", "30"], ["2", "15"]]:
            problems.append(f"Лена.dat holds {scores}")
        for name in sorted(os.listdir(folder)):
            info = os.stat(os.path.join(folder, name))
            if info.st_gid != CLASS or not info.st_mode & stat.S_IWGRP:
                problems.append(f"{name}: group {info.st_gid}, mode {oct(info.st_mode & 0o7777)}")
        for name in ("Петя.dat", "Катя.dat", "folder.lock"):
            if os.path.exists(os.path.join(folder, name)):
                problems.append(f"{name} is left")
    finally:
        shutil.rmtree(root, ignore_errors=True)

    for problem in problems:
        print(f"two accounts: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("two accounts: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
