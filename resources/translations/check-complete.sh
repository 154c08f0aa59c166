#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-complete.sh LUPDATE TS INCLUDE SOURCE...: fails when the sources hold a
# message that TS does not translate, or TS one they no longer hold.
set -eu
lupdate=$1
ts=$2
include=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/current.ts"
"$lupdate" -silent -no-obsolete -locations none -I "$include" "$@" -ts "$work/current.ts"
status=0
if grep -q 'type="unfinished"' "$work/current.ts"; then
    echo "messages without a translation in $ts (run: cmake --build build --target update_translations):" >&2
    grep -B 2 'type="unfinished"' "$work/current.ts" | grep '<source>' >&2
    status=1
fi
if ! cmp -s "$ts" "$work/current.ts"; then
    echo "$ts is not up to date with the sources:" >&2
    diff -u "$ts" "$work/current.ts" >&2 || true
    status=1
fi
exit $status
