# SPDX-License-Identifier: GPL-3.0-or-later
"""The real trainer on a share that goes away and comes back.

    shareback.py --program PATH --fixtures DIR --shots DIR

The trainer runs in the class folder on an sshfs mount; the mount's sshfs is
killed (the share lost) while the users window is open. "Добавить" then says
that the folder cannot be reached and writes nothing; once the share is
mounted again, the same running program adds the user without a restart.
Skipped where no share can be mounted or no X server started.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from cutmount import sshfs_of  # noqa: E402
from desktop import Failure, wait_until  # noqa: E402
from scenarios import USERS, USERS_TITLE, cp1251_lines  # noqa: E402
from share import Share, skip_unless_possible  # noqa: E402
from twomachines import Machine, check, server_file  # noqa: E402


def share_back(share, one):
    listed = server_file(share, "users.dat")
    one.start_program()
    users = one.settled(one.window(USERS_TITLE))
    mount = share.machines[0]
    os.kill(sshfs_of(mount), signal.SIGKILL)

    one.click(users, USERS["Text1"])
    one.type_text("Вера")
    one.click(users, USERS["Command1"])
    # The message box over the window, of the same title.
    wait_until("the message that the folder is not reachable", lambda: len(one.shown_windows(USERS_TITLE)) == 2, 15)
    one.xdotool("key", "Return")
    wait_until("the message to go", lambda: len(one.shown_windows(USERS_TITLE)) == 1, 10)
    check(server_file(share, "users.dat") == listed, "users.dat changed while the share was away")

    subprocess.run(["fusermount", "-u", "-z", mount], check=True)
    share.mounted.remove(mount)
    os.rmdir(mount)
    share._mount(mount)
    one.click(users, USERS["Command1"])
    wait_until("users.dat to gain Вера", lambda: server_file(share, "users.dat") == listed + cp1251_lines("Вера"), 15)
    check(len(one.shown_windows(USERS_TITLE)) == 1, "a message came up once the share was back")
    # users.dat gains the name before the score file is made: wait for the file too.
    wait_until("Вера's score file on the share", lambda: os.path.exists(os.path.join(share.server, "Вера.dat")), 15)
    one.close_box(users)
    check(one.program_exit_code() == 0, "the program did not end cleanly")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    skip_unless_possible()
    with Share(machines=1) as share:
        for name in os.listdir(args.fixtures):
            shutil.copy(os.path.join(args.fixtures, name), share.server)
        one = Machine(args.program, share.machines[0], args.shots, "share_back")
        with one:
            try:
                share_back(share, one)
            except Failure as failure:
                print(f"share_back: {failure}", file=sys.stderr)
                output = one.program_output()
                if output:
                    print(f"the program said on stderr:\n{output[-5000:]}", file=sys.stderr)
                return 1
    print("share_back: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
