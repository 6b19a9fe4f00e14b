#!/usr/bin/env bash
# check_package.sh BUILD_DIR VERSION APPSTREAM_ID
set -uo pipefail
build=$1 version=$2 appid=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
start=$SECONDS
step() { echo "== $* ($((SECONDS - start)) s)"; }

step "cpack"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$tmp/out/capework_${version}_amd64.deb
[ -f "$deb" ] || { ls "$tmp/out" >&2; echo "FAIL: no $deb" >&2; exit 1; }

step "file list"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
expected=(
  /usr/bin/capework /usr/bin/capework-cli /usr/bin/zelgdbm
  /usr/lib/capework/libzelgdbm.so
  /usr/share/applications/capework.desktop
  /usr/share/mime/packages/capework.xml
  "/usr/share/metainfo/$appid.metainfo.xml"
  /usr/share/icons/hicolor/scalable/apps/capework.svg
  /usr/share/man/man1/capework.1.gz /usr/share/man/man1/capework-cli.1.gz
  /usr/share/man/man1/zelgdbm.1.gz
  /usr/share/capework/ATTRIB.INI
  /usr/share/doc/capework/copyright /usr/share/doc/capework/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/capework.png")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done

step "dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6widgets6 libqt6core6 libarchive13 libfreeimage3; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib"
done

step "unpacked tree, moved to a folder of its own"
dpkg-deb -x "$deb" "$tmp/unpacked"
root=$tmp/some/other/place
mkdir -p "$root" && mv "$tmp/unpacked/usr" "$root/usr"
bin=$root/usr/bin
[ "$("$bin/capework-cli" --version)" = "capework-cli $version" ] || fail "capework-cli --version"
[ "$("$bin/capework" --version 2>/dev/null)" = "capework $version" ] || fail "capework --version"
"$bin/capework-cli" example-game "$tmp/games" --settings-folder "$tmp/settings" >/dev/null ||
  fail "example-game"
v3r="$tmp/games/Freedom Force vs the 3rd Reich"
hero="$v3r/Custom/Heroes/Ember Queen.hero"
# The shared library is found below the unpacked tree (../lib/capework).
"$bin/capework-cli" send-to-dat "$hero" "$v3r/Data" --name "Ember Again" >"$tmp/send.log" 2>&1 ||
  { cat "$tmp/send.log" >&2; fail "send-to-dat with the unpacked library"; }
"$bin/zelgdbm" list "$v3r/Data/characters.dat" | grep -qx "Ember_Again" ||
  fail "the sent hero is not in characters.dat"
# The editor opens an example hero offscreen: it stays up and shows the
# hero's portrait (portrait.bmp in its settings folder).
timeout 5 "$bin/capework" --settings-folder "$tmp/settings" "$hero" >"$tmp/editor.log" 2>&1
rc=$?
[ $rc -eq 124 ] || { cat "$tmp/editor.log" >&2; fail "the editor ended with $rc while showing a hero"; }
[ -s "$tmp/settings/portrait.bmp" ] || fail "the editor did not show the hero's portrait"

step "icons"
for size in 16 22 24 32 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/capework.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size x $size PNG"
done
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/capework.svg" || fail "capework.svg is not SVG"

step "desktop-file-validate, appstreamcli"
desktop-file-validate "$root/usr/share/applications/capework.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$appid.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  { cat "$tmp/as.log" >&2; fail "appstreamcli validate"; }

step "hero file type (by name and by the HDR4 magic)"
if command -v gio >/dev/null && command -v update-mime-database >/dev/null; then
  mkdir -p "$tmp/mime/mime/packages"
  cp "$root/usr/share/mime/packages/capework.xml" "$tmp/mime/mime/packages/"
  update-mime-database "$tmp/mime/mime" >/dev/null 2>&1
  cp "$hero" "$tmp/named.hero" && cp "$hero" "$tmp/unnamed"
  for f in "$tmp/named.hero" "$tmp/unnamed"; do
    type=$(XDG_DATA_DIRS="$tmp/mime:/usr/share" gio info -a standard::content-type "$f" |
      sed -n 's/.*content-type: //p')
    [ "$type" = application/x-capework-hero ] || fail "$(basename "$f") is $type"
  done
else
  echo "SKIP: gio or update-mime-database is not installed"
fi

step "lintian"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1
  cat "$tmp/lintian.log"
  grep -q '^E:' "$tmp/lintian.log" && fail "lintian reports errors"
else
  echo "SKIP: lintian is not installed"
fi

step "apt-get install"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: not root; installing the package with apt-get needs root (CI runs it)"
elif ! command -v apt-get >/dev/null; then
  echo "SKIP: no apt-get"
else
  installed_before=$(dpkg-query -W -f='${Status}' capework 2>/dev/null | grep -c "ok installed")
  export DEBIAN_FRONTEND=noninteractive
  if apt-get install -y -qq "$deb" >"$tmp/apt.log" 2>&1; then
    [ "$(env -i PATH=/usr/bin:/bin capework-cli --version)" = "capework-cli $version" ] ||
      fail "capework-cli --version from the PATH"
    [ -f /usr/share/applications/capework.desktop ] || fail "the menu entry is not installed"
    [ "$installed_before" -eq 0 ] && apt-get purge -y -qq capework >/dev/null 2>&1
  else
    cat "$tmp/apt.log" >&2
    fail "apt-get install"
  fi
fi

step "done"
[ $failures -eq 0 ] && echo "package checks passed" || echo "$failures package check(s) failed" >&2
exit $((failures > 0))
