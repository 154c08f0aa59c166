#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-install.sh BUILD_DIR
# Installs the build into a scratch prefix and checks that everything a desktop
# needs is in its place and that the launcher finds the program and the topics.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/bukvoplet libexec/bukvoplet/bukvoplet share/bukvoplet/content/test.dat \
    share/bukvoplet/earlier-topics.sha256 share/applications/ru.bukvoplet.Bukvoplet.desktop \
    share/metainfo/ru.bukvoplet.Bukvoplet.metainfo.xml share/man/man1/bukvoplet.1.gz \
    share/man/ru/man1/bukvoplet.1.gz share/man/ru/man1/bukvoplet-checkcontent.1.gz \
    share/man/ru/man1/bukvoplet-report.1.gz share/bukvoplet/translations/bukvoplet-tools_ru.qm \
    share/doc/bukvoplet/copyright share/doc/bukvoplet/changelog.gz share/lintian/overrides/bukvoplet \
    bin/bukvoplet-teacher share/applications/ru.bukvoplet.Teacher.desktop share/bukvoplet/teacher-guide.html \
    share/man/man1/bukvoplet-teacher.1.gz share/man/ru/man1/bukvoplet-teacher.1.gz etc/bukvoplet.conf; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
# The administrator's guide, in Russian, where the system's documents are read.
gzip -t "$prefix/share/doc/bukvoplet/admin-guide.ru.md.gz" 2>/dev/null || fail "the administrator's guide is not installed"
[ -x "$prefix/bin/bukvoplet" ] && [ -x "$prefix/libexec/bukvoplet/bukvoplet" ] || fail "not executable"
# A menu lists the teacher's entry only where its TryExec, the program, may be run.
grep -qx "TryExec=bukvoplet-teacher" "$prefix/share/applications/ru.bukvoplet.Teacher.desktop" \
    && [ -x "$prefix/bin/bukvoplet-teacher" ] || fail "the teacher's entry names no TryExec that is installed"
# Every size a software centre asks for, and the scalable one.
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/bukvoplet.png"
    [ -e "$icon" ] || fail "no $size x $size icon"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size x $size PNG"
done
svg="$prefix/share/icons/hicolor/scalable/apps/bukvoplet.svg"
[ -e "$svg" ] || fail "no scalable icon"
file "$svg" | grep -q "SVG" || fail "$svg is no SVG"
grep -q '<icon type="stock">bukvoplet</icon>' "$prefix/share/metainfo/ru.bukvoplet.Bukvoplet.metainfo.xml" \
    || fail "the metainfo names no icon"
# The installed tree as a software centre reads it: no error, no warning.
if command -v appstreamcli >/dev/null 2>&1; then
    findings=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli: $findings"
    if printf '%s\n' "$findings" | grep -Eq '^ *[EW]: '; then
        fail "appstreamcli: $findings"
    fi
fi

# The launcher's paths are relative to its own folder; a link to it works too.
mkdir "$prefix/elsewhere"
ln -s "$prefix/bin/bukvoplet" "$prefix/elsewhere/bukvoplet"
for launcher in "$prefix/bin/bukvoplet" "$prefix/elsewhere/bukvoplet"; do
    sed -n 's/^program=$(resolve "\(.*\)")$/\1/p; s/^content=$(resolve "\(.*\)")$/\1/p; s/^earlier=$(resolve "\(.*\)")$/\1/p' "$launcher" | while read -r path; do
        case $path in /*) fail "absolute path $path in the installed launcher" ;; esac
        [ -e "$(dirname "$(readlink -f "$launcher")")/$path" ] || fail "$path not found from the launcher"
    done
done
echo "install: ok"
