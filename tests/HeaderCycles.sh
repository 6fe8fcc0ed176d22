#!/usr/bin/env bash
# Fails when the headers of src/ include one another in a circle between folders, or when a
# header of src/shared includes anything but src/platform. A header that includes another
# folder's header puts that folder below its own; the folders must stay in layers, so that
# each can be read, built and tested on top of the ones below it.
# Usage: tests/HeaderCycles.sh SOURCE_DIR
set -uo pipefail
root="${1:?the source folder}"
cd "$root/src" || exit 2

# One line per include between folders: "from to file:line".
edges=$(find . -name '*.h' | sed 's|^\./||' | sort | while read -r file; do
  from=$(dirname "$file")
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' "$file" | while IFS= read -r hit; do
    line=${hit%%:*}
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$hit")
    [ -f "$target" ] || continue  # not one of ours
    to=$(dirname "$target")
    [ "$from" != "$to" ] && echo "$from $to $file:$line"
  done
done)

# The shared types sit below every game folder.
above=$(awk '$1 == "shared" && $2 !~ /^platform(\/|$)/ {print "  " $3 ": shared -> " $2}' <<<"$edges")
failed=0
if [ -n "$above" ]; then
  echo "src/shared may only include src/platform:"
  echo "$above"
  failed=1
fi

loop=$(cut -d' ' -f1,2 <<<"$edges" | sort -u | tsort 2>&1 >/dev/null)
if [ -n "$loop" ]; then
  echo "Headers include each other in a circle between these folders:"
  members=$(sed -n 's/^tsort: //p' <<<"$loop" | grep -v 'input contains a loop' | sort -u)
  echo "  $(tr '\n' ' ' <<<"$members")"
  echo "The includes between them:"
  while read -r from to at; do
    grep -qx "$from" <<<"$members" && grep -qx "$to" <<<"$members" && echo "  $at: $from -> $to"
  done <<<"$edges"
  failed=1
fi
[ "$failed" = 0 ] || exit 1
echo "Includes between the folders of src/ (headers only), in layers with no circle:"
cut -d' ' -f1,2 <<<"$edges" | sort | uniq -c | awk '{print "  " $2 " -> " $3 " (" $1 ")"}'
