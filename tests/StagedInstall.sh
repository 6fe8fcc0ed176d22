#!/usr/bin/env bash
# The installed game, as a user or a packager gets it: `cmake --install` into one staging root
# (after building only what scripts/play builds, in the folder it is given: build/release in the
# whole-game preset) and the .deb unpacked into another. Each must hold what a desktop shows (launcher, icons,
# AppStream metadata, man page, licence) and start headless from its installed paths alone,
# finding its layouts, baked animations and fonts there (the game refuses to start without the
# last two, and logs an error for any file it cannot load).
#   StagedInstall.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "StagedInstall: $*" >&2
  exit 1
}

# What scripts/play leaves behind: the game's target alone, built into a folder without icons.
rm -rf "$build/icons"
cmake --build "$build" --target runaway >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "building the game alone failed"; }
DESTDIR="$work/install" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install $build failed after building the game alone"; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/deb/*.deb)"
dpkg-deb -x "$deb" "$work/package"
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libsdl2 fonts-dejavu-core libgl1 libegl1; do
  grep -q "$p" <<<"$depends" || fail "$deb does not depend on $p: $depends"
done

app=io.github.runaway.runaway
for root in "$work/install" "$work/package"; do
  usr="$root/usr"
  # The fonts are links into fonts-dejavu-core's files: the host's stand in for that package.
  [[ -L "$usr/share/runaway/fonts/DejaVuSans.ttf" ]] || fail "$root copies the fonts instead of linking them"
  ln -s /usr/share/fonts "$usr/share/fonts"
  for f in games/runaway share/runaway/layouts/layout_00.json share/runaway/agents/hard.json share/runaway/anim/index.json \
    share/runaway/fonts/DejaVuSans.ttf share/runaway/fonts/DejaVuSans-Bold.ttf share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/icons/hicolor/16x16/apps/$app.png share/icons/hicolor/256x256/apps/$app.png \
    share/man/man6/runaway.6.gz share/doc/runaway/copyright share/doc/runaway/changelog.Debian.gz; do
    [[ -f "$usr/$f" ]] || fail "$root has no /usr/$f"
  done
  appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "$app.metainfo.xml does not validate"; }
  grep -qx "Icon=$app" "$usr/share/applications/$app.desktop" || fail "the launcher does not name the installed icon"
  # The man page keeps up with the flags.
  man="$(zcat "$usr/share/man/man6/runaway.6.gz")"
  for flag in $("$usr/games/runaway" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "${flag//-/\\\\-}" <<<"$man" || fail "the man page does not describe $flag"
  done

  # Nothing of the build tree to fall back on: no assets variable, run from another folder.
  rm -rf "$work/data" "$work/r.json"
  # Nor the player's settings: a folder of its own.
  (cd "$work" && env -u RUNAWAY_ASSETS_DIR XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$usr/games/runaway" --headless --frames 300 \
    --data-dir "$work/data" --report "$work/r.json") >"$work/out" 2>&1 ||
    { cat "$work/out"; fail "the game installed in $root failed"; }
  if grep -q '^\[error\]' "$work/out"; then
    cat "$work/out"
    fail "the game installed in $root logged errors"
  fi
  grep -q '"currentLayout": "layout_00"' "$work/r.json" || fail "the game installed in $root did not load the first level: $(cat "$work/r.json")"
done
