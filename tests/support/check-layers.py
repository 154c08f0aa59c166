#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's layers: every folder includes only the folders below
it, and the named programs link no Qt Widgets.
Usage: check-layers.py SOURCE_DIR [PROGRAM...]"""
import re
import subprocess
import sys
from pathlib import Path

WINDOW_BASE = {'base', 'rules', 'storage', 'tools', 'resources'}
# What each folder may include besides itself.
ALLOWED = {
    'storage': set(),
    'tools': {'storage'},
    'rules': {'storage'},
    'resources': set(),
    'base': {'rules', 'storage', 'resources'},
    'quiz': WINDOW_BASE,
    'results': WINDOW_BASE,
    'choice': WINDOW_BASE,
    'app': WINDOW_BASE | {'quiz', 'results', 'choice'},
    'checker': {'rules', 'storage', 'tools'},
    'report': {'rules', 'storage', 'tools'},
    'teacher': {'checker', 'report', 'base', 'rules', 'storage', 'tools', 'resources'},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.M)

source = Path(sys.argv[1])
faults = []
for folder, allowed in ALLOWED.items():
    for path in sorted((source / folder).rglob('*')):
        if path.suffix not in ('.cpp', '.h') or 'node_modules' in path.parts:
            continue
        for included in INCLUDE.findall(path.read_text(encoding='utf-8')):
            if included != folder and included not in allowed:
                faults.append(f'{path.relative_to(source)} includes {included}/, which is not below {folder}/')
for program in sys.argv[2:]:
    linked = subprocess.run(['ldd', program], capture_output=True, text=True, check=True).stdout
    if 'libQt6Widgets' in linked:
        faults.append(f'{program} links Qt Widgets')
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
