#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-launcher.sh LAUNCHER PROGRAM CONTENT
# The launcher was made to start the program of this build with the topics of
# CONTENT. It is run with --update-only, which the program takes as: do all
# that comes before the first window, then print the folder.
set -eu
launcher=$1 program=$2 content=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# First use: the folder is made and seeded, and the program starts in it.
folder=$(XDG_DATA_HOME="$scratch/data" "$launcher" --update-only)
[ "$folder" = "$scratch/data/bukvoplet" ] || fail "started in $folder"
for file in "$content"/*.dat; do
    cmp -s "$file" "$folder/$(basename "$file")" || fail "$(basename "$file") not seeded"
done

# Later uses: the learner's files stay as they are, a lost topic comes back.
first=$(ls "$content" | head -n 1)
last=$(ls "$content" | tail -n 1)
printf 'changed by the learner\r\n' >"$folder/$first"
rm "$folder/$last"
printf 'a user\r\n' >"$folder/mine.dat"
XDG_DATA_HOME="$scratch/data" "$launcher" --update-only >/dev/null
[ "$(cat "$folder/$first")" = "$(printf 'changed by the learner\r')" ] || fail "$first was overwritten"
cmp -s "$content/$last" "$folder/$last" || fail "$last was not seeded again"
[ -f "$folder/mine.dat" ] || fail "the learner's own file went"
ls "$folder" | grep -q '\.part$' && fail "a temporary copy was left behind"

# --version answers without making or touching the learner's folder.
version=$(XDG_DATA_HOME="$scratch/untouched" "$launcher" --version)
printf '%s\n' "$version" | grep -qx 'bukvoplet [0-9][0-9.]*' || fail "--version printed $version"
[ ! -e "$scratch/untouched" ] || fail "--version made the learner's folder"

# Without XDG_DATA_HOME the folder lies under the home folder.
folder=$(env -u XDG_DATA_HOME HOME="$scratch/home" "$launcher" --update-only)
[ "$folder" = "$scratch/home/.local/share/bukvoplet" ] || fail "without XDG_DATA_HOME started in $folder"
# A folder whose path begins with "-" is no option to anyone.
folder=$(cd "$scratch" && XDG_DATA_HOME=-data "$launcher" --update-only) || fail "a folder beginning with - stopped the start"
[ "$folder" = "$scratch/-data/bukvoplet" ] || fail "with XDG_DATA_HOME=-data started in $folder"
[ -f "$scratch/-data/bukvoplet/test.dat" ] || fail "the folder beginning with - was not seeded"
# The program itself takes relative paths from where it was started.
(cd "$scratch" && "$program" --folder=relative --content="$(realpath --relative-to="$scratch" "$content")" --update-only) \
    >/dev/null || fail "the program failed with relative paths"
cmp -s "$content/test.dat" "$scratch/relative/test.dat" || fail "relative paths did not seed the folder"
# Shipped topics that are not there leave the record as it was, and say so.
cp "$scratch/relative/installed.sha256" "$scratch/record"
said=$("$program" --folder="$scratch/relative" --content="$scratch/nowhere" --update-only 2>&1 >/dev/null)
printf '%s\n' "$said" | grep -q 'не обновлены' || fail "missing shipped topics were not reported: $said"
cmp -s "$scratch/record" "$scratch/relative/installed.sha256" || fail "missing shipped topics changed the record"

# Standard error that no one reads stops nothing (an edited word file is told of).
printf 'edited\r\n' >"$folder/$first"
rm "$folder/installed.sha256"
{
    cd "$scratch" && XDG_DATA_HOME=-data "$launcher" --update-only 2>&1
    echo $? >"$scratch/status"
} | true
[ "$(cat "$scratch/status")" = 0 ] || fail "standard error that no one reads stopped the start"

# A class folder: --folder, else the machine's setting; never made, and when it
# cannot be used nothing is made anywhere, the learner's folder neither.
mkdir "$scratch/class" "$scratch/other"
folder=$(XDG_DATA_HOME="$scratch/learner" "$launcher" --folder "$scratch/class" --update-only)
[ "$folder" = "$scratch/class" ] || fail "--folder started in $folder"
cmp -s "$content/$first" "$scratch/class/$first" || fail "the class folder was not seeded"
printf '# the lab\nfolder=%s\n' "$scratch/other" >"$scratch/bukvoplet.conf"
folder=$(XDG_DATA_HOME="$scratch/learner" "$launcher" --settings="$scratch/bukvoplet.conf" --update-only)
[ "$folder" = "$scratch/other" ] || fail "the setting started in $folder"
folder=$(XDG_DATA_HOME="$scratch/learner" "$launcher" --settings="$scratch/bukvoplet.conf" --update-only \
    --folder="$scratch/class")
[ "$folder" = "$scratch/class" ] || fail "--folder lost to the setting: $folder"
folder=$(XDG_DATA_HOME="$scratch/learner" "$launcher" --update-only --folder "$scratch/-class" 2>&1) \
    && fail "a missing --folder after another option was used: $folder"
[ ! -e "$scratch/-class" ] || fail "--folder after another option made the folder"
for missing in "--folder $scratch/unmounted" "--settings=$scratch/unmounted.conf"; do
    printf 'folder=%s\n' "$scratch/unmounted" >"$scratch/unmounted.conf"
    # shellcheck disable=SC2086 # the two words of the option
    if XDG_DATA_HOME="$scratch/learner" "$launcher" $missing --update-only >/dev/null 2>"$scratch/said"; then
        fail "a missing class folder ($missing) was used"
    fi
    grep -q "Папка класса $scratch/unmounted не найдена" "$scratch/said" || fail "nothing said of $missing"
    [ ! -e "$scratch/unmounted" ] && [ ! -e "$scratch/learner" ] || fail "a folder was made for $missing"
done
# An empty --folder is no folder, not the learner's own.
for empty in "--folder=" "--folder ''"; do
    # shellcheck disable=SC2086 # the option as typed
    if eval XDG_DATA_HOME="$scratch/learner" "$launcher" $empty --update-only >/dev/null 2>"$scratch/said"; then
        fail "an empty folder ($empty) was taken"
    fi
    grep -q "Папка класса не указана" "$scratch/said" || fail "nothing said of $empty"
    [ ! -e "$scratch/learner" ] || fail "the learner's folder was made for $empty"
done
echo "launcher: ok"
