#!/usr/bin/env bash
# The source tarball holds the tracked files of HEAD and nothing else (no build folder).
#   SourceTarball.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1"
source="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "SourceTarball: $*" >&2
  exit 1
}

cmake --build "$build" --target dist >"$work/dist.log" 2>&1 || { cat "$work/dist.log"; fail "the dist target failed"; }
tarball="$build/runaway-$version.tar.gz"
tar -tzf "$tarball" | sed -n "s|^runaway-$version/||p" | grep -v '/$' | grep . | sort >"$work/packed"
git -C "$source" ls-tree -r --name-only HEAD | sort >"$work/tracked"
diff "$work/tracked" "$work/packed" >"$work/diff" || { cat "$work/diff"; fail "$tarball differs from the tracked files of HEAD"; }
