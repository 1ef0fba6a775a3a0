#!/usr/bin/env bash
# CPack makes a .deb and a .tar.gz of the install, each holding the game, its assets and
# its desktop files; lintian finds no error and no warning in the .deb.
#     linux_packages_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/*.deb) tgzs=("$tmp"/*.tar.gz)
[ -f "${debs[0]}" ] || fail "no .deb was made"
[ -f "${tgzs[0]}" ] || fail "no .tar.gz was made"

id=example.lastsip.LastSip
wanted=(share/last-sip/Font/WenQuanYiMicroHei.ttf share/last-sip/Video/Win.ogv
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png
  share/doc/last-sip/copyright share/doc/last-sip/changelog.gz share/man/man6/last-sip.6.gz)
dpkg-deb -c "${debs[0]}" > "$tmp/deb.list"
tar -tzf "${tgzs[0]}" > "$tmp/tgz.list"
for f in "${wanted[@]}"; do
  grep -q "\./usr/$f\$" "$tmp/deb.list" || fail "the .deb lacks /usr/$f"
  grep -q "/$f\$" "$tmp/tgz.list" || fail "the .tar.gz lacks $f"
done
# A games package keeps its program in /usr/games; the tarball, like an install, in bin/.
grep -q '\./usr/games/last-sip$' "$tmp/deb.list" || fail "the .deb lacks /usr/games/last-sip"
grep -q '\./usr/bin/' "$tmp/deb.list" && fail "the .deb still has /usr/bin"
grep -q '/bin/last-sip$' "$tmp/tgz.list" || fail "the .tar.gz lacks bin/last-sip"
# Debian's own checks, informational tags aside.
command -v lintian >/dev/null || fail "lintian is not installed (tools/deps.sh installs it)"
lintian --tag-display-limit 0 "${debs[0]}" > "$tmp/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$tmp/lintian.log"; then fail "lintian found the errors or warnings above"; fi
# The libraries the binary links, found by dpkg-shlibdeps, are what the package depends on:
# each shared library the packaged binary names comes from a package in Depends.
depends=$(dpkg-deb -f "${debs[0]}" Depends)
dpkg-deb -x "${debs[0]}" "$tmp/root"
needed=$(readelf -d "$tmp/root/usr/games/last-sip" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [[ $needed != *libSDL2-2.0.so* ]]; then
  # SDL2 linked in (the release) opens X11 for its window: the package must bring it.
  grep -qa 'libX11.so.6' "$tmp/root/usr/games/last-sip" || fail "the binary neither names SDL2 nor carries it ($needed)"
  [[ $depends == *libx11-6* ]] || fail "SDL2 is linked in and opens X11, but Depends ($depends) lacks libx11-6"
fi
# Libraries the binary opens itself (the dev build's Theora decoder) count as well.
opened=$(grep -ao 'libtheoradec\.so\.1' "$tmp/root/usr/games/last-sip" | head -n 1 || true)
for lib in $needed $opened; do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ && !p {p = $NF} END {print p}')
  [ -n "$path" ] || fail "$lib is not on this system"
  pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null) || fail "no package holds $path"
  pkg=${pkg%%:*}
  [[ $depends == *"$pkg"* ]] || fail "Depends ($depends) lacks $pkg, which holds $lib"
done
[ "$(dpkg-deb -f "${debs[0]}" Package)" = last-sip ] || fail "the package is not named last-sip"
echo "$(basename "${debs[0]}") $(stat -c %s "${debs[0]}") bytes, $(basename "${tgzs[0]}") $(stat -c %s "${tgzs[0]}") bytes"
