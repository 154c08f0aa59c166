# SPDX-License-Identifier: GPL-3.0-or-later
"""The administrator's guide against the program it describes.

    check-admin-guide.py GUIDE SOURCE_DIR BUILD_DIR

An administrator types what the guide says and looks for what it quotes, so:
every path of its table of installed files is installed; every message its
troubleshooting table and its lock section quote is one the program's sources
hold, piece by piece (a path, a line number, a file name or "…" stands for
what the program fills in); every fstab line it gives is one findmnt reads without a finding.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCES = ("app", "base", "choice", "quiz", "results", "storage", "checker", "report", "teacher")


def section(text, title):
    start = text.index("\n## " + title + "\n")
    end = text.find("\n## ", start + 1)
    return text[start:end if end >= 0 else len(text)]


def quoted_messages(text):
    messages = []
    for line in section(text, "Если что-то не работает").splitlines():
        if line.startswith("| «"):
            cell = line.split(" | ")[0][2:]
            messages += re.split(r"», «|» или «", cell.strip()[1:-1])
    lock = section(text, "Сообщение о занятой папке")
    messages.append(" ".join(line[2:] for line in lock.splitlines() if line.startswith("> ")))
    return messages


def pieces(message):
    # What the program fills in: the folder, the setting's path, a line number, a file name in quotes, or "…".
    for piece in re.split(r"/mnt/klass/7v|/etc/bukvoplet\.conf|\b\d+\b|«[^»]*»|…", message):
        for sentence in re.split(r"(?<=[.:])\s+", piece):
            sentence = sentence.strip()
            if len(sentence) >= 6:
                yield sentence


def main():
    guide, source_dir, build_dir = sys.argv[1:4]
    with open(guide, encoding="utf-8") as file:
        text = file.read()
    problems = []

    program = ""
    for folder in SOURCES:
        for root, _, names in os.walk(os.path.join(source_dir, folder)):
            for name in names:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as file:
                        program += file.read()
    messages = quoted_messages(text)
    if len(messages) < 2:
        problems.append("no quoted messages found: the guide's tables are not where this check looks")
    for message in messages:
        for piece in pieces(message):
            if piece not in program:
                problems.append(f"the program never says «{piece}» (quoted in «{message}»)")

    prefix = tempfile.mkdtemp(prefix="bukvoplet-guide-")
    try:
        subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix + "/usr"], check=True,
                       stdout=subprocess.DEVNULL)
        installed = section(text, "Что ставит пакет и куда")
        for path in re.findall(r"^\| `(/usr/[^`]*)`", installed, re.MULTILINE):
            if not os.path.exists(prefix + path):
                problems.append(f"{path} is not installed")

        # Each line alone, its mount point made: findmnt also judges options and types.
        for n, line in enumerate(re.findall(r"^    ((?://server/|server:)\S+\s+/mnt/\S+\s.*)$", text, re.MULTILINE)):
            fields = line.split()
            target = prefix + fields[1]
            os.makedirs(target, exist_ok=True)
            tab = os.path.join(prefix, f"fstab{n}")
            with open(tab, "w") as file:
                file.write(" ".join([fields[0], target] + fields[2:]) + "\n")
            found = subprocess.run(["findmnt", "--verify", "--tab-file", tab], capture_output=True, text=True)
            if found.returncode != 0 or "Success" not in found.stdout + found.stderr:
                problems.append(f"fstab line {line!r}: {found.stdout}{found.stderr}")
    finally:
        shutil.rmtree(prefix, ignore_errors=True)

    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    if not problems:
        print(f"admin guide: {len(messages)} messages, its installed paths and fstab lines as the program has them")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
