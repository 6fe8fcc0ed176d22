#!/usr/bin/env bash
# Fails when game code (src/ outside src/platform, and tools/) includes a header of a library
# that only the engine layer may use: SDL, GL/epoxy, Bullet, Recast/Detour, SQLite or D-Bus.
# Usage: tests/PlatformWall.sh SOURCE_DIR
set -uo pipefail
root="${1:?the source folder}"
cd "$root" || exit 2
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|GLES|epoxy/|bt[A-Z][A-Za-z]*\.h|LinearMath/|Bullet[A-Za-z]*/|Recast|Detour|DebugUtils/|sqlite3|dbus/)'
dirs=()
for d in src tools; do [ -d "$d" ] && dirs+=("$d"); done
found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
  --exclude-dir=platform "$pattern" "${dirs[@]}")
if [ -n "$found" ]; then
  echo "Game code includes headers that only src/platform may include:"
  echo "$found"
  exit 1
fi
echo "No game file includes SDL, GL, Bullet, Recast/Detour, SQLite or D-Bus headers."
