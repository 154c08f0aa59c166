# SPDX-License-Identifier: GPL-3.0-or-later
"""The storage layer from several processes on two mounts of one class folder at once.

    stress.py --worker PATH --fixtures DIR [--program PATH] [--checker PATH] [--content DIR] [--count N]
              [--one-image]

On each machine a user worker adds and deletes users and races the other for
the same names, and a save worker saves results of one pupil; with --checker,
each machine imports a topic meanwhile, and with --program each brings the
shipped topics of --content up to date in the folder as a start does. Afterwards, read on the server: no user
lost or listed twice, each listed user with a score file and no other, the
pupil's record of each topic the best of all saves, both topics imported with
codes of their own, every shipped topic added once, and nothing but the program's files in the folder.
With --one-image, every process runs as a machine of a lab imaged from one
disk: one machine id, one host name, process numbers of its own namespace.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from share import Share, left_by_the_mount, one_image, skip_unless_possible

WORDS = "ст..кан,1,1\nк..пуста,1,1\nб..гаж,1,1\nк..рандаш,1,1\n"
RECORD = re.compile(r" ?-?\d+ +-?\d+ *")


def lines(path):
    with open(path, "rb") as file:
        text = file.read().decode("cp1251")
    if text and not text.endswith("\r\n"):
        raise AssertionError(f"{path} does not end with CR LF: {text[-20:]!r}")
    return text.split("\r\n")[:-1] if text else []


def best(stored, score, time):
    """The trainer's best-result rule."""
    if stored[0] == score:
        return (score, time) if stored[1] > time or stored[1] == 0 else stored
    return (score, time) if stored[0] < score else stored


def outcome(machine, k):
    return ((machine * 7 + k * 13) % 40 - 5, 20 + (machine * 11 + k * 3) % 50)


def rule_of_first_topic(content):
    with open(os.path.join(content, "rules.txt"), encoding="utf-8") as file:
        for line in file:
            fields = line.split("#")[0].split()
            if fields[:2] == ["topic", "0001"] and len(fields) == 3:
                return fields[2]
    raise AssertionError(f"{content}/rules.txt declares no rule for topic 0001")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--worker", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--program")
    parser.add_argument("--checker")
    parser.add_argument("--content")
    parser.add_argument("--count", type=int, default=30)
    parser.add_argument("--one-image", action="store_true")
    args = parser.parse_args()
    skip_unless_possible()
    count = args.count

    with Share() as share, tempfile.TemporaryDirectory() as scratch:
        for name in os.listdir(args.fixtures):
            shutil.copy(os.path.join(args.fixtures, name), share.server)
        topics_before = lines(os.path.join(share.server, "test.dat"))
        pupil = lines(os.path.join(share.server, "users.dat"))[0]
        words = os.path.join(scratch, "words.txt")
        with open(words, "w", encoding="utf-8") as file:
            file.write(WORDS)

        def machine_of(command):
            return one_image(command) if args.one_image else command

        processes = []
        for number, machine in enumerate(share.machines, 1):
            processes.append(subprocess.Popen(machine_of([args.worker, machine, "users", str(number), str(count)]),
                                              stderr=subprocess.PIPE, text=True))
            processes.append(subprocess.Popen(
                machine_of([args.worker, machine, "saves", pupil, str(number), str(count)]),
                stderr=subprocess.PIPE, text=True))
            if args.checker:
                processes.append(subprocess.Popen(
                    machine_of([args.checker, "--import", words, "--title", f"Тема машины {number}", "--rule",
                                rule_of_first_topic(args.content), machine]),
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True))
            if args.program:
                processes.append(subprocess.Popen(
                    machine_of([args.program, f"--class-folder={machine}", f"--content={args.content}",
                                "--update-only"]),
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True))
        problems = []
        for process in processes:
            out, err = process.communicate(timeout=600)
            if process.returncode != 0:
                problems.append(f"{process.args[1:4]} exited {process.returncode}: {out or ''}{err or ''}")

        folder = share.server
        users = lines(os.path.join(folder, "users.dat"))
        expected = [pupil]
        for number in range(1, share.count + 1):
            expected += [f"у{number}-{k}" for k in range(1, count + 1) if (k + 1) % 3 != 0 or k == count]
        expected += [f"общий{k}" for k in range(1, count + 1)]
        if sorted(users) != sorted(expected):
            lost = sorted(set(expected) - set(users))
            extra = sorted(set(users) - set(expected))
            twice = sorted({name for name in users if users.count(name) > 1})
            problems.append(f"users.dat: lost {lost}, not to be there {extra}, twice {twice}")

        topics = lines(os.path.join(folder, "test.dat"))
        if args.program:
            shipped = lines(os.path.join(args.content, "test.dat"))
            added = [line for line in topics if line in shipped]
            if added != shipped:
                problems.append(f"test.dat holds the shipped topics {added}, not {shipped}")
            topics_added = [line for line in topics[len(topics_before):] if line not in shipped]
        else:
            topics_added = topics[len(topics_before):]
        imported = topics_added
        if topics[:len(topics_before)] != topics_before:
            problems.append(f"test.dat lost its first lines: {topics}")
        if args.checker:
            titles = sorted(line[5:] for line in imported)
            codes = {line[:4] for line in imported}
            if titles != [f"Тема машины {n}" for n in range(1, share.count + 1)] or len(codes) != len(imported):
                problems.append(f"test.dat after the imports: {topics}")
            for code in codes:
                if lines(os.path.join(folder, code + ".dat")) != WORDS.strip().split("\n"):
                    problems.append(f"{code}.dat holds {lines(os.path.join(folder, code + '.dat'))}")

        # The fixture's own records come first, then every save in any order: the best is the same.
        fixture_records = [tuple(int(v) for v in line.split()) for line in lines(os.path.join(args.fixtures,
                                                                                               pupil + ".dat"))]
        expected_best = list(fixture_records[:2])
        for number in range(1, share.count + 1):
            for k in range(1, count + 1):
                expected_best[k % 2] = best(expected_best[k % 2], *outcome(number, k))
        saved = [tuple(int(v) for v in line.split()) for line in lines(os.path.join(folder, pupil + ".dat"))]
        if saved[:2] != expected_best:
            problems.append(f"{pupil}.dat holds {saved[:2]}, the best saved were {expected_best}")

        # Every deleted user's score file is kept with the deleted pupils, once.
        deleted_expected = sorted(f"у{number}-{k}" for number in range(1, share.count + 1)
                                  for k in range(1, count + 1) if (k + 1) % 3 == 0 and k != count)
        deleted_folder = os.path.join(folder, "deleted-pupils")
        deleted = sorted(name.split(" ", 1)[1][:-4] for name in os.listdir(deleted_folder)) \
            if os.path.isdir(deleted_folder) else []
        if deleted != deleted_expected:
            problems.append(f"deleted-pupils holds {deleted}, not {deleted_expected}")

        topic_files = {line[:4] + ".dat" for line in topics}
        for name in sorted(os.listdir(folder)):
            if name in ("users.dat", "test.dat", "installed.sha256", "installed.state", "deleted-pupils") \
                    or name in topic_files or left_by_the_mount(name):
                continue
            user = name[:-4] if name.endswith(".dat") else None
            if user not in users:
                problems.append(f"{name} is in the folder, but no listed user's score file")
                continue
            if not all(RECORD.fullmatch(line) for line in lines(os.path.join(folder, name))):
                problems.append(f"{name} is not in the program's layout: {lines(os.path.join(folder, name))}")
        for user in users:
            if not os.path.exists(os.path.join(folder, user + ".dat")):
                problems.append(f"{user} is listed without a score file")

    for problem in problems:
        print(f"stress: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"stress: passed ({share.count} machines, {count} rounds each)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
