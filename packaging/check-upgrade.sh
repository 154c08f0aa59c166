#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-upgrade.sh LAUNCHER PROGRAM DATA CASE
# Lays out an installed tree of LAUNCHER (the installed form) and PROGRAM that ships the
# topics of DATA/shipped, gives it the learner's folder DATA/folders/CASE/before
# (none: a first start) and checks that the folder becomes CASE/after byte for
# byte, that the launcher spoke of exactly the files of CASE/told (one line a
# message, kept files and topics it could not add), and that
# a second start changes nothing and says nothing. With CASE/at-once, that many
# launchers start together; with CASE/disk-full, a start that can write no byte
# comes first and must still start the program and leave the folder as it was.
# The files CASE/unreadable names are made unreadable to the learner; with
# CASE/stderr-full every start has a standard error that takes no byte (and
# so nothing is told).
# The program is started with --update-only: it does all it does before its
# first window, then prints the folder it would open that window in.
set -eu
launcher=$1 program=$2 data=$3 case=$4
row=$data/folders/$case
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL ($case): $*" >&2; exit 1; }

prefix=$scratch/usr
mkdir -p "$prefix/bin" "$prefix/libexec/bukvoplet" "$prefix/share/bukvoplet/content"
cp "$launcher" "$prefix/bin/bukvoplet"
cp "$program" "$prefix/libexec/bukvoplet/bukvoplet"
chmod +x "$prefix/bin/bukvoplet"
cp "$data"/shipped/* "$prefix/share/bukvoplet/content/"
cp "$data/earlier-topics.sha256" "$prefix/share/bukvoplet/"

export XDG_DATA_HOME="$scratch/data"
folder=$XDG_DATA_HOME/bukvoplet
if [ -d "$row/before" ]; then
    mkdir -p "$folder"
    cp "$row"/before/* "$folder/"
fi

said_to=$scratch/said
[ ! -f "$row/stderr-full" ] || said_to=/dev/full
run_as=""
if [ -f "$row/unreadable" ] && [ "$(id -u)" -eq 0 ]; then
    # Root reads every file: the learner is another user, the files the teacher's.
    chown -R 65534:65534 "$scratch"
    run_as="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
# Makes the files of CASE/unreadable unreadable to the learner (hide), or
# readable to this test again (show).
unreadable()
{
    [ -f "$row/unreadable" ] || return 0
    while read -r name; do
        if [ "$(id -u)" -eq 0 ]; then
            [ "$1" = show ] || { chown 0:0 "$folder/$name" && chmod 600 "$folder/$name"; }
        elif [ "$1" = hide ]; then
            chmod 000 "$folder/$name"
        else
            chmod 600 "$folder/$name"
        fi
    done <"$row/unreadable"
}

start()
{
    unreadable hide
    started=$($run_as "$prefix/bin/bukvoplet" --update-only 2>>"$said_to") || fail "the launcher failed: $(cat "$scratch/said")"
    unreadable show
    [ "$started" = "$folder" ] || fail "the program started in $started"
}

# The folder's files apart from the launcher's own records, lock and temporary copies.
listing()
{
    (cd "$1" && ls -A | grep -vx 'installed\.sha256\|installed\.state\|installed\.lock\|.*\.part' | sort)
}

if [ -f "$row/disk-full" ]; then
    # Everything goes through a pipe: under the limit no file takes a byte.
    said=$(
        trap '' XFSZ
        ulimit -f 0
        "$prefix/bin/bukvoplet" --update-only 2>&1
    ) || fail "the launcher failed when it could not write: $said"
    printf '%s\n' "$said" | grep -qx "$folder" || fail "the program did not start when the update failed: $said"
    printf '%s\n' "$said" | grep -q 'не обновлены' || fail "a failed update was not reported: $said"
    listing "$folder" >"$scratch/has"
    listing "$row/before" | diff - "$scratch/has" >&2 || fail "a failed update changed the folder's files"
    while read -r name; do
        cmp "$row/before/$name" "$folder/$name" >&2 || fail "a failed update changed $name"
    done <"$scratch/has"
fi

: >"$scratch/said"
if [ -f "$row/at-once" ]; then
    pids=""
    for _ in $(seq "$(cat "$row/at-once")"); do
        start &
        pids="$pids $!"
    done
    for pid in $pids; do
        wait "$pid" || fail "a launcher started at the same time failed"
    done
else
    start
fi

# The folder as expected, apart from the record and its lock.
listing "$folder" >"$scratch/has"
listing "$row/after" >"$scratch/wants"
ls -A "$folder" | grep '\.part$' >&2 && fail "temporary copies were left behind"
diff "$scratch/wants" "$scratch/has" >&2 || fail "the folder holds other files than after/"
while read -r name; do
    cmp "$row/after/$name" "$folder/$name" >&2 || fail "$name differs from after/$name"
done <"$scratch/wants"

# The record names every shipped file with the checksum of its shipped version.
(cd "$data/shipped" && sha256sum -- *.dat | sort -k 2) >"$scratch/shipped.sha256"
sort -k 2 "$folder/installed.sha256" | diff "$scratch/shipped.sha256" - >&2 || fail "installed.sha256 is not the shipped checksums"

# Each kept file was named once, and nothing else was said.
sed -n 's/^bukvoplet: \([^ ]*\) .*/\1/p' "$scratch/said" | sort >"$scratch/told"
if [ -f "$row/told" ]; then sort "$row/told"; fi | diff - "$scratch/told" >&2 || fail "told other files than told"
[ "$(wc -l <"$scratch/said")" -eq "$(wc -l <"$scratch/told")" ] || fail "said more: $(cat "$scratch/said")"

# A second start finds nothing to do, says nothing and writes nothing (no
# file made anew, the lock neither): its update takes no lock.
cp -a "$folder" "$scratch/first"
files() { (cd "$folder" && stat -c '%i %Y %n' -- * .[!.]* 2>/dev/null | sort -k 3); }
files >"$scratch/first.stat"
: >"$scratch/said"
start
[ ! -s "$scratch/said" ] || fail "the second start said: $(cat "$scratch/said")"
diff -r "$scratch/first" "$folder" >&2 || fail "the second start changed the folder"
files | diff "$scratch/first.stat" - >&2 || fail "the second start wrote files anew"
echo "upgrade $case: ok"
