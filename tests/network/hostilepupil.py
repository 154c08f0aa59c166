# SPDX-License-Identifier: GPL-3.0-or-later
"""A pupil's account turns the class folder against another pupil's program.

    hostilepupil.py --worker PATH --program PATH --fixtures DIR [--checker PATH]

Two unprivileged uids of one gid (setpriv, no accounts needed) on a setgid,
group-writable class folder, as docs/developing.md has an administrator set
it up. While one pupil's program saves results and adds pupils, the other
account swaps the score file and users.dat in a loop for a link to the first
pupil's private file, a link to a file not there yet and a FIFO, and plants
links at the names of the score files to come. Afterwards no byte was written,
appended or chmodded outside the folder, nothing was made there, and every
program ended (none hangs on a FIFO). Then the update of the shipped topics
run by a pupil's account keeps the files group-writable in the class's group,
and the huge and special files a pupil can plant are refused at once: a sparse
3 GB test.dat (by the update, a save and the import, none holding it in
memory), and a FIFO or a link to /dev/zero as the class's allow-list.
"""

import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

from share import SKIP

VICTIM, INTRUDER, CLASS = 52011, 52012, 52010
SECRET = b"private 7b2f\r\n"  # the private file's text, as a user list would read it too
ROUNDS = 400  # changes of each kind the victim's program makes

# Run as the intruder: swaps each name for a link or a FIFO and back, until the stop file appears.
SWAPPER = r"""
import os, sys
folder, private, stop, fifos = sys.argv[1:5]
names = ["Аня.dat", "users.dat"]
kept = {}
for name in names:
    with open(os.path.join(folder, name), "rb") as f:
        kept[name] = f.read()
swaps = 0
while not os.path.exists(stop):
    for name in names:
        target = os.path.join(folder, name)
        makers = [lambda p: os.symlink(os.path.join(private, "secret.txt"), p),
                  lambda p: os.symlink(os.path.join(private, "made.txt"), p)]
        if fifos == "fifos":
            makers.append(lambda p: os.mkfifo(p, 0o664))
        for make in makers:
            swapped = os.path.join(folder, ".swap")
            try:
                os.unlink(swapped)
            except FileNotFoundError:
                pass
            make(swapped)
            os.rename(swapped, target)
            swaps += 1
        with open(os.path.join(folder, ".swap"), "wb") as f:
            f.write(kept[name])
        os.rename(os.path.join(folder, ".swap"), target)
print(swaps)
"""


# Far above what the program needs (a sanitizer's build too), far below a 3 GB file read into memory.
MEMORY_LIMIT = 1 << 30


def run_measured(command):
    """Runs a command to its end; its outcome, and the most memory it held, in bytes."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen(command, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        done = subprocess.CompletedProcess(command, process.returncode, out.read().decode(), err.read().decode())
    return done, usage.ru_maxrss * 1024


def race(root, worker, folder, server_folder, victim, intruder, rounds, fifos):
    """The victim saves and adds pupils in `folder` while the intruder swaps in
    `server_folder`, the same folder as the file server holds it (FIFOs too, if `fifos`)."""
    problems = []
    private = os.path.join(root, "victim-home")
    os.mkdir(private, 0o700)
    secret = os.path.join(private, "secret.txt")
    with open(secret, "wb") as f:
        f.write(SECRET)
    os.chmod(secret, 0o600)
    owner = (VICTIM, VICTIM) if victim else (0, 0)
    for path in (private, secret):
        os.chown(path, *owner)
    # The score files of the pupils the victim's program is about to add.
    for k in range(1, rounds + 1):
        os.symlink(secret, os.path.join(server_folder, f"у1-{k}.dat"))
        if intruder:
            os.lchown(os.path.join(server_folder, f"у1-{k}.dat"), INTRUDER, CLASS)

    stop = os.path.join(root, "stop")
    swapper = subprocess.Popen(intruder + ["/usr/bin/python3", "-c", SWAPPER, server_folder, private, stop,
                                           "fifos" if fifos else "links"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, preexec_fn=umask_022)
    changes = [subprocess.Popen(victim + [worker, folder, *change], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, preexec_fn=umask_022)
               for change in (["saves", "Аня", "1", str(rounds)], ["users", "1", str(rounds)])]
    for change in changes:
        try:
            # Refused changes are expected here; a program that does not end is not.
            change.wait(timeout=240)
        except subprocess.TimeoutExpired:
            problems.append(f"the pupil's program {change.args[-4:]} hangs")
            change.kill()
            change.wait()
    open(stop, "w").close()
    try:
        out, err = swapper.communicate(timeout=60)
        if swapper.returncode != 0:
            problems.append(f"the swapping failed: {err}")
        else:
            print(f"hostile pupil: {out.strip()} swaps during the changes in {folder}")
    except subprocess.TimeoutExpired:
        swapper.kill()
        problems.append("the swapping did not stop")

    with open(secret, "rb") as f:
        if f.read() != SECRET:
            problems.append("the private file was written")
    info = os.stat(secret)
    if stat.S_IMODE(info.st_mode) != 0o600 or (info.st_uid, info.st_gid) != owner:
        problems.append(f"the private file is now {oct(info.st_mode)} {info.st_uid}:{info.st_gid}")
    if sorted(os.listdir(private)) != ["secret.txt"]:
        problems.append(f"made beside the private file: {sorted(os.listdir(private))}")
    for name in os.listdir(server_folder):
        path = os.path.join(server_folder, name)
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                if SECRET.strip() in f.read():
                    problems.append(f"the private file's text was copied into {name}")
    if os.path.lexists(os.path.join(server_folder, "folder.lock")):
        problems.append("the lock is left")
    for k in range(1, rounds + 1):
        if not os.path.islink(os.path.join(server_folder, f"у1-{k}.dat")):
            problems.append(f"у1-{k}.dat was written through, not refused")
            break
    return problems


def class_folder(folder, files):
    """A class folder holding a copy of the files, as docs/developing.md has an administrator set it up."""
    os.mkdir(folder)
    for name in os.listdir(files):
        shutil.copy(os.path.join(files, name), folder)
    for name in os.listdir(folder) + ["."]:
        path = os.path.join(folder, name)
        os.chown(path, 0, CLASS)
        os.chmod(path, 0o2770 if name == "." else 0o664)
    return folder


def as_pupil(uid):
    return ["setpriv", f"--reuid={uid}", f"--regid={CLASS}", "--clear-groups"]


def umask_022():
    os.umask(0o022)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--worker", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--checker")
    args = parser.parse_args()
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("skipped: taking other uids needs root and setpriv")
        return SKIP

    problems = []
    root = tempfile.mkdtemp(prefix="bukvoplet-hostile-")
    try:
        os.chmod(root, 0o755)
        worker = os.path.join(root, "stressworker")
        program = os.path.join(root, "bukvoplet")
        for source, copy in ((args.worker, worker), (args.program, program)):
            shutil.copy(source, copy)
            os.chmod(copy, 0o755)
        folder = class_folder(os.path.join(root, "class"), args.fixtures)
        problems += race(root, worker, folder, folder, as_pupil(VICTIM), as_pupil(INTRUDER), ROUNDS, True)
        try:
            from share import Share, skip_unless_possible
            skip_unless_possible()
        except SystemExit:
            print("hostile pupil: no share can be mounted here, so the race over sshfs is left out")
        else:
            # The victim's machine mounts the share; the other account swaps on the server.
            # Links only: the SFTP server opens a name it is asked for as it finds it then,
            # and a FIFO swapped in there stops the server itself, which no client can prevent.
            with Share(machines=1) as share:
                for name in os.listdir(args.fixtures):
                    shutil.copy(os.path.join(args.fixtures, name), share.server)
                problems += [f"over sshfs: {problem}" for problem in
                             race(share.root, worker, share.machines[0], share.server, [], [], ROUNDS // 4, False)]

        # The topics the program ships: the fixtures without their pupils.
        shipped = os.path.join(root, "shipped")
        shutil.copytree(args.fixtures, shipped)
        for name in ("users.dat", "Аня.dat"):
            os.remove(os.path.join(shipped, name))
        os.chmod(shipped, 0o755)
        problems += planted_files(root, program, worker, shipped, args.fixtures, args.checker)
        problems += update_by_a_pupil(root, program, shipped)
    finally:
        shutil.rmtree(root, ignore_errors=True)

    for problem in problems:
        print(f"hostile pupil: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("hostile pupil: passed")
    return 0


def update_by_a_pupil(root, program, shipped):
    """A new release's first start is a pupil's: what it replaces and adds stays the class's to write."""
    problems = []
    folder = class_folder(os.path.join(root, "class-update"), shipped)

    def update():
        done = subprocess.run(as_pupil(VICTIM) + [program, "--update-only", f"--folder={folder}",
                                                  f"--content={shipped}"],
                              capture_output=True, text=True, timeout=60, preexec_fn=umask_022)
        if done.returncode != 0 or done.stdout.strip() != folder:
            problems.append(f"the update failed: {done.stdout}{done.stderr}")

    update()  # records what is installed
    with open(os.path.join(shipped, "0101.dat"), "ab") as f:
        f.write("с..сна,1,2\r\n".encode("cp1251"))
    with open(os.path.join(shipped, "0103.dat"), "wb") as f:
        f.write("р..ка,2,1\r\n".encode("cp1251"))
    with open(os.path.join(shipped, "test.dat"), "ab") as f:
        f.write("0103 Новая тема\r\n".encode("cp1251"))
    update()
    with open(os.path.join(folder, "0101.dat"), "rb") as f:
        if not f.read().endswith("с..сна,1,2\r\n".encode("cp1251")):
            problems.append("the update did not replace 0101.dat")
    for name in sorted(os.listdir(folder)):
        info = os.stat(os.path.join(folder, name))
        if info.st_gid != CLASS or stat.S_IMODE(info.st_mode) != 0o664:
            problems.append(f"after the update {name}: group {info.st_gid}, mode {oct(stat.S_IMODE(info.st_mode))}")
    return problems


def planted_files(root, program, worker, shipped, fixtures, checker):
    """Each is refused, with its message, and nothing waits on it or reads it whole."""
    problems = []
    folder = class_folder(os.path.join(root, "class-planted"), fixtures)
    with open(os.path.join(folder, "test.dat"), "r+b") as f:
        f.truncate(3 << 30)
    started = time.monotonic()
    done, peak = run_measured([program, "--update-only", f"--folder={folder}", f"--content={shipped}"])
    if done.returncode != 0 or "test.dat" not in done.stderr or "не читается" not in done.stderr:
        problems.append(f"a 3 GB test.dat: the update said {done.returncode} {done.stderr!r}")
    # Judged before a byte is read: the program never holds the file, nor reads it through.
    if peak > MEMORY_LIMIT:
        problems.append(f"a 3 GB test.dat: the update took {peak >> 20} MB")
    done = subprocess.run([worker, folder, "save", "Аня", "0", "5", "30"], capture_output=True, text=True,
                          timeout=120)
    if done.returncode != 1 or "outcome" not in done.stderr:
        problems.append(f"a 3 GB test.dat: a save said {done.returncode} {done.stderr!r}")
    print(f"hostile pupil: a 3 GB test.dat refused in {time.monotonic() - started:.2f} s")

    if not checker:
        return problems
    words = os.path.join(root, "words.txt")
    with open(words, "w", encoding="utf-8") as f:
        f.write("р..ка,2,1\n")
    done, peak = run_measured([checker, "--import", words, "--title", "Новая тема", folder])
    said = done.stdout + done.stderr
    if done.returncode in (0, -6) or f"the topic list of {folder} cannot be read" not in said or peak > MEMORY_LIMIT:
        problems.append(f"a 3 GB test.dat: the import said {done.returncode} {said!r}, took {peak >> 20} MB")
    os.truncate(os.path.join(folder, "test.dat"), 0)
    shutil.copy(os.path.join(fixtures, "test.dat"), folder)
    allow = os.path.join(folder, "allow-list.txt")
    for plant in (lambda: os.mkfifo(allow), lambda: os.symlink("/dev/zero", allow)):
        plant()
        started = time.monotonic()
        done = subprocess.run([checker, "--import", words, "--title", "Новая тема", folder], capture_output=True,
                              text=True, timeout=120)
        said = done.stdout + done.stderr
        if done.returncode == 0 or "allow-list.txt" not in said or "cannot be read" not in said:
            problems.append(f"{os.path.realpath(allow)} as allow-list.txt: the import said {done.returncode} {said!r}")
        print(f"hostile pupil: {'a FIFO' if stat.S_ISFIFO(os.lstat(allow).st_mode) else 'a link to /dev/zero'}"
              f" as allow-list.txt refused in {time.monotonic() - started:.2f} s")
        os.unlink(allow)
    return problems


if __name__ == "__main__":
    sys.exit(main())
