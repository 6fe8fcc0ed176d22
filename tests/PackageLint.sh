#!/usr/bin/env bash
# What a distribution's tools say of the package: lintian on the .deb (errors and warnings
# fail), appstreamcli's pedantic validation of the AppStream metadata, and a release entry
# there for every release of NEWS.
#   PackageLint.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "PackageLint: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
# initial-upload-closes-no-bugs asks a first upload to the Debian archive to close its ITP bug;
# this package is published by the game itself.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs --tag-display-limit 0 "$work"/*.deb \
  >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
cat "$work/lintian.log"

metainfo="$source/packaging/io.github.runaway.runaway.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the AppStream metadata does not validate"; }
cat "$work/appstream.log"
# <developer> is AppStream 1.0's (Flathub asks for it); Debian 12's appstreamcli 0.16 does not
# know it yet, and says nothing else may be said.
if grep -E '^[EWIP]: ' "$work/appstream.log" | grep -v 'unknown-tag developer$'; then
  fail "appstreamcli --pedantic has something to say"
fi

for version in $(sed -n 's/^Runaway \([0-9][0-9.]*\).*/\1/p' "$source/NEWS"); do
  grep -q "<release version=\"$version\"" "$metainfo" || fail "NEWS has $version, the AppStream metadata has no release entry for it"
done
