#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's menu entry is shown only to those who may run the program.

    check-teacher-entry.py DESKTOP_FILE

After the administrator's step (dpkg-statoverride --update --add root TEACHERS
0750 /usr/bin/bukvoplet-teacher), a pupil's menu, which GLib reads as GNOME,
Xfce, Cinnamon and MATE do, leaves the entry out, while a teacher's lists it.
GLib looks at the program itself too; KDE's menu goes by TryExec alone, so
the entry must name the program there. The accounts and the group are made up (setpriv),
and the program is a stand-in on a PATH of the test's own.
"""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
TEACHERS, PUPIL, TEACHER = 52200, 52201, 52202

LISTED = """
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
try:
    listed = Gio.DesktopAppInfo.new_from_filename(sys.argv[1]) is not None
except TypeError:  # the constructor gave nothing: GLib leaves the entry out
    listed = False
print("listed" if listed else "hidden")
"""


def main():
    entry = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("skipped: other accounts need root and setpriv")
        return SKIP
    if subprocess.run(["/usr/bin/python3", "-c", "import gi; gi.require_version('Gio', '2.0')"]).returncode != 0:
        print("skipped: python3-gi missing; script/bootstrap installs it")
        return SKIP
    with open(entry, encoding="utf-8") as file:
        lines = file.read().splitlines()
    if "TryExec=bukvoplet-teacher" not in lines or "Exec=bukvoplet-teacher" not in lines:
        print("FAIL: TryExec does not name the program the entry runs")
        return 1

    root = tempfile.mkdtemp(prefix="bukvoplet-entry-")
    try:
        os.chmod(root, 0o755)
        shutil.copy(entry, os.path.join(root, "ru.bukvoplet.Teacher.desktop"))
        bin_dir = os.path.join(root, "bin")
        os.mkdir(bin_dir)
        program = os.path.join(bin_dir, "bukvoplet-teacher")
        shutil.copy("/bin/true", program)
        # What dpkg-statoverride --update does to the installed program.
        os.chown(program, 0, TEACHERS)
        os.chmod(program, 0o750)

        def seen_by(uid, groups):
            done = subprocess.run(
                [shutil.which("setpriv"), f"--reuid={uid}", f"--regid={uid}", f"--groups={groups}" if groups else "--clear-groups",
                 "/usr/bin/python3", "-c", LISTED, os.path.join(root, "ru.bukvoplet.Teacher.desktop")],
                capture_output=True, text=True, timeout=60,
                # The stand-in alone on PATH: a machine with the package installed has the real one in /usr/bin.
                env={"PATH": bin_dir, "HOME": root, "XDG_DATA_DIRS": root})
            return done.stdout.strip() or done.stderr.strip()

        problems = []
        if seen_by(PUPIL, "") != "hidden":
            problems.append(f"a pupil's menu: {seen_by(PUPIL, '')}")
        if seen_by(TEACHER, str(TEACHERS)) != "listed":
            problems.append(f"a teacher's menu: {seen_by(TEACHER, str(TEACHERS))}")
        for problem in problems:
            print("FAIL:", problem)
        if not problems:
            print("teacher's entry: ok")
        return 1 if problems else 0
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    sys.exit(main())
