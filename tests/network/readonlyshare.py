# SPDX-License-Identifier: GPL-3.0-or-later
"""A class folder shared read-only, over sshfs.

    readonlyshare.py --program PATH --fixtures DIR

The server's folder is a read-only bind mount; the client's sshfs mount
answers access() with yes all the same. The program must find at start, by
trying, that no file can be made there: it says "В папку класса … нельзя
записывать.", ends with status 1, and the folder holds what it held.
"""

import argparse
import os
import shutil
import subprocess
import sys

from share import SKIP, Share, skip_unless_possible


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    args = parser.parse_args()
    skip_unless_possible()

    problems = []
    with Share(machines=1) as share:
        for name in os.listdir(args.fixtures):
            shutil.copy(os.path.join(args.fixtures, name), share.server)
        before = sorted(os.listdir(share.server))
        if subprocess.run(["mount", "--bind", share.server, share.server]).returncode != 0:
            print("skipped: no bind mount can be made here")
            return SKIP
        try:
            subprocess.run(["mount", "-o", "remount,bind,ro", share.server], check=True)
            mount = share.machines[0]
            if not os.access(mount, os.W_OK):
                problems.append("the mount's access() says no: the check that asks it would pass here too")
            done = subprocess.run([args.program, "--update-only", f"--class-folder={mount}"],
                                  capture_output=True, text=True, timeout=60)
            if done.returncode != 1 or f"В папку класса {mount} нельзя записывать." not in done.stderr:
                problems.append(f"a read-only share: status {done.returncode}, said {done.stdout}{done.stderr!r}")
            if sorted(os.listdir(share.server)) != before:
                problems.append(f"the folder now holds {sorted(os.listdir(share.server))}")
        finally:
            subprocess.run(["umount", share.server])

    for problem in problems:
        print(f"read-only share: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("read-only share: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
