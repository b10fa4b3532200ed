#!/usr/bin/env bash
# The installed program. Installs the build as under /usr into a scratch tree
# (DESTDIR), validates the desktop entry and the AppStream data, checks what
# was installed, then starts the program from that tree on a display of its
# own, with the source and build folders hidden and none of the program's
# variables set, takes a picture of its home screen and closes its window the
# way a user does (Alt+F4 through the window manager): the program must end
# with status 0.
# Arguments: the build folder, the source folder.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
APP_ID=org.nembrasky.Nembrasky
SHOT="$BUILD/screenshots/installed_home.png"

fail() { echo "FAILED: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/nembrasky-install.XXXXXX)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$BUILD" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
usr="$work/root/usr"
# The ephemeris files are the data packages' (dependencies of the package):
# links relative within /usr reach them in the tree through the system's copy.
ephe=$(pkg-config --variable=ephedir swe)
case "$ephe" in
  /usr/*) mkdir -p "$work/root$(dirname "$ephe")" && ln -s "$ephe" "$work/root$ephe" ;;
esac

desktop-file-validate "$usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"

# What the program reads, through the links where they are links.
for f in bin/nembrasky lib/nembrasky/libnembrasky-app.so \
  share/nembrasky/db/geonames.db share/nembrasky/db/timezones.db \
  share/nembrasky/img/logo_light.svg share/nembrasky/img/logo_dark.svg \
  share/nembrasky/fonts/Nembra.ttf share/nembrasky/fonts/Poppins-Regular.ttf \
  share/nembrasky/sweph/sefstars.txt share/nembrasky/sweph/sepl_18.se1 share/nembrasky/sweph/semo_48.se1 \
  share/doc/nembrasky/copyright share/doc/nembrasky/Nembra-LICENSE.txt \
  share/icons/hicolor/scalable/apps/$APP_ID.svg; do
  [ -s "$usr/$f" ] || fail "not installed (or empty): /usr/$f"
done
[ -x "$usr/bin/nembrasky" ] || fail "/usr/bin/nembrasky is not executable"
family=$(fc-scan --format '%{family}' "$usr/share/fonts/truetype/nembrasky/Nembra.ttf")
[ "$family" = "Nembra" ] || fail "the installed glyph font is '$family', not Nembra"
# Fontconfig finds it below the installed share/fonts, as other programs do.
cat >"$work/fonts.conf" <<FONTS
<?xml version="1.0"?>
<fontconfig><include>/etc/fonts/fonts.conf</include><dir>$usr/share/fonts</dir><cachedir>$work/fc</cachedir></fontconfig>
FONTS
matched=$(FONTCONFIG_FILE="$work/fonts.conf" fc-match -f '%{family}|%{file}' Nembra)
[ "$matched" = "Nembra|$usr/share/fonts/truetype/nembrasky/Nembra.ttf" ] || fail "fc-match Nembra gives $matched"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $png is not ${size}x${size}"
done

# The run, on a display of its own. Inside a mount namespace of its own the
# source and build folders are covered by empty ones (root, or a user
# namespace where the system allows one).
mkdir -p "$work/home" "$(dirname "$SHOT")"
hide="mount -t tmpfs -o size=1m tmpfs '$BUILD' && mount -t tmpfs -o size=1m tmpfs '$SRC'"
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  namespace=(unshare -m)
elif unshare -rm true 2>/dev/null; then
  namespace=(unshare -rm)
else
  namespace=()
  echo "Note: no mount namespace here; the source and build folders stay visible." >&2
fi
[ ${#namespace[@]} -gt 0 ] || hide=true

cat >"$work/session.sh" <<SESSION
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=\$!
${namespace[*]} sh -c "$hide && exec env -i DISPLAY=\"\\\$DISPLAY\" \
  HOME='$work/home' XDG_DATA_HOME='$work/home/data' XDG_CONFIG_HOME='$work/home/config' \
  XDG_CACHE_HOME='$work/home/cache' PATH=/usr/bin:/bin LANG=C.UTF-8 '$usr/bin/nembrasky'" \
  >'$work/app.log' 2>&1 &
app=\$!
status=0
window=""
for _ in \$(seq 1 150); do
  grep -q "HoroscopeManager init" '$work/app.log' 2>/dev/null && window=\$(xdotool search --onlyvisible --name 'Nembrasky' 2>/dev/null | head -1)
  [ -n "\$window" ] && break
  kill -0 \$app 2>/dev/null || break
  sleep 0.2
done
if [ -z "\$window" ]; then
  echo "FAILED: the installed program showed no window" >&2
  kill \$app 2>/dev/null; status=1
else
  sleep 3  # the first frames: fonts, the welcome page, the logo
  import -window root '$SHOT'
  xdotool windowactivate --sync "\$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  for _ in \$(seq 1 75); do kill -0 \$app 2>/dev/null || break; sleep 0.2; done
  if kill -0 \$app 2>/dev/null; then
    echo "FAILED: the program did not end after its window was closed" >&2
    kill \$app; status=1
  fi
fi
wait \$app; code=\$?
[ \$status -eq 0 ] && [ \$code -ne 0 ] && { echo "FAILED: the program ended with status \$code" >&2; status=1; }
kill \$wm 2>/dev/null; wait \$wm 2>/dev/null
exit \$status
SESSION
# A display of its own; the server picks a free number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset XAUTHORITY
if ! bash "$work/session.sh"; then
  echo "--- the program's output:" >&2
  cat "$work/app.log" >&2
  fail "the installed program's run"
fi
grep -q "HoroscopeManager init" "$work/app.log" || { cat "$work/app.log" >&2; fail "the program did not start up"; }
echo "Installed into $work/root, validated, started and closed; home screen: $SHOT"
