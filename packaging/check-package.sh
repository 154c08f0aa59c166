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
echo "package: ok"
