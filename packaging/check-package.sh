#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check-package.sh BUILD_DIR OVERRIDES VERSION
# Packs the build into a scratch folder and judges the package as Debian would:
# lintian must report no error and no warning beyond those overridden, and
# every override must carry its reason in a comment above it. The package must
# document itself and carry the project's version.
set -eu
build=$1 overrides=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next } !reason { print; bad = 1 } END { exit bad }' \
    "$overrides" >&2 || fail "an override above has no reason"

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/bukvoplet_*.deb)

# Unused or mismatched overrides are reported as information; they count too.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 \
    || { cat "$scratch/lintian" >&2; fail "lintian found errors or warnings"; }
cat "$scratch/lintian"
! grep -E ': (unused|mismatched)-override' "$scratch/lintian" >&2 || fail "an override matches nothing"

dpkg-deb -c "$deb" >"$scratch/contents"
for file in usr/share/doc/bukvoplet/copyright usr/share/doc/bukvoplet/changelog.gz usr/share/man/man1/bukvoplet.1.gz; do
    grep -q " \./$file\$" "$scratch/contents" || fail "$file is not in the package"
done
grep -q ' \./usr/share/doc/bukvoplet/admin-guide\.ru\.md\.gz$' "$scratch/contents" || fail "the administrator's guide is not in the package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
dpkg-deb -x "$deb" "$scratch/tree"
[ "$("$scratch/tree/usr/bin/bukvoplet" --version)" = "bukvoplet $version" ] || fail "bukvoplet --version is wrong"
# The machine's setting is a conffile whose every line is a comment: an
# install changes nothing. Its examples, once the "#" is taken away, are lines
# the program takes.
grep -q ' \./etc/bukvoplet.conf$' "$scratch/contents" || fail "etc/bukvoplet.conf is not in the package"
dpkg-deb -e "$deb" "$scratch/control"
grep -qx '/etc/bukvoplet.conf' "$scratch/control/conffiles" || fail "/etc/bukvoplet.conf is no conffile"
program="$scratch/tree/usr/libexec/bukvoplet/bukvoplet"
settings="$scratch/tree/etc/bukvoplet.conf"
[ "$("$program" --settings="$settings" --folder="$scratch/learner" --update-only)" = "$scratch/learner" ] \
    || fail "the shipped setting names a class folder"
for example in folder class; do
    sed -n "s/^#\($example .*\)/\1/p" "$settings" >"$scratch/$example.conf"
    [ -s "$scratch/$example.conf" ] || fail "the shipped setting has no example of $example"
    said=$("$program" --settings="$scratch/$example.conf" --folder="$scratch/learner" --update-only 2>&1 || true)
    case $example in
    folder) printf '%s\n' "$said" | grep -q 'Папка класса /mnt/klass/7v не найдена' || fail "folder example: $said" ;;
    class) printf '%s\n' "$said" | grep -qx "$scratch/learner" || fail "class example: $said" ;;
    esac
done
echo "package: ok"
