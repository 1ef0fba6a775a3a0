#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the tree elsewhere, and checks that the
# installed game finds its own assets and runs headless with no system font at all.
#     linux_install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/first" > "$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
# Nothing may point back at the prefix it was installed to.
mv "$tmp/first" "$tmp/prefix"
p=$tmp/prefix
id=example.lastsip.LastSip

for f in bin/last-sip share/last-sip/Font/WenQuanYiMicroHei.ttf share/last-sip/Font/LICENSE \
    share/last-sip/Music/BkMusic.ogg share/last-sip/Privacy/Privacy.txt \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
[ -x "$p/bin/last-sip" ] || fail "bin/last-sip is not executable"
# Every PNG size is the size its folder says: the width and height in the PNG header.
for size in 16 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" > "$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
grep -q '@PROJECT_VERSION@' "$p/share/metainfo/$id.metainfo.xml" && fail "the release version was not filled in"
# Every screenshot the entry names is a 540 x 960 picture shipped with it.
shots=$(sed -n 's|.*<image[^>]*>https://lastsip.example/screenshots/\([^<]*\)</image>.*|\1|p' "$p/share/metainfo/$id.metainfo.xml")
[ -n "$shots" ] || fail "the AppStream entry names no screenshot"
for shot in $shots; do
  f=$p/share/doc/last-sip/screenshots/$shot
  [ -f "$f" ] || fail "the screenshot $shot is not shipped"
  file "$f" | grep -q 'PNG image data, 540 x 960' || fail "$shot is not a 540 x 960 PNG: $(file -b "$f")"
done

# A machine without fonts: fontconfig knows none.
printf '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig></fontconfig>' > "$tmp/fonts.conf"
run() { env -u LASTSIP_ASSETS -u DISPLAY -u WAYLAND_DISPLAY FONTCONFIG_FILE="$tmp/fonts.conf" \
  SDL_AUDIODRIVER=dummy "$p/bin/last-sip" --data-dir "$tmp/data" "$@"; }

run --headless --autoplay --seed 4 > "$tmp/game.log" 2>&1 || { tail -n 20 "$tmp/game.log"; fail "an autoplay game"; }
grep -Eq '游戏胜利|游戏失败' "$tmp/game.log" || { tail -n 20 "$tmp/game.log"; fail "the game did not end"; }
run --screenshot "$tmp/menu.png" --at 3 > "$tmp/shot.log" 2>&1 || { cat "$tmp/shot.log"; fail "a screenshot"; }
[ -s "$tmp/menu.png" ] || fail "no screenshot was written"
grep -q 'Text:' "$tmp/shot.log" && { cat "$tmp/shot.log"; fail "text was not drawn"; }

# It is the installed font that drew: without it there is none to be had.
rm "$p/share/last-sip/Font/WenQuanYiMicroHei.ttf"
if run --screenshot "$tmp/none.png" --at 1 > "$tmp/nofont.log" 2>&1; then fail "ran without any font"; fi
grep -q "$p/share/last-sip/Font/WenQuanYiMicroHei.ttf" "$tmp/nofont.log" ||
  { cat "$tmp/nofont.log"; fail "the error does not name the installed font"; }
echo "installed, moved and ran from $p"
