#!/usr/bin/env bash
# session.sh BUILD_DIR COMMAND...: runs COMMAND with a display, the build tree's Wine
# prefix and one persistent wineserver, and stops all of them when it ends, however
# it ends. With QUILL_OWN_DISPLAY=1 an existing $DISPLAY is used instead of Xvfb.
set -euo pipefail
build=$(cd "$1" && pwd); shift
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=ja_JP.UTF-8
wineserver=/usr/lib/wine/wineserver64
xvfb_pid=

stop() {
  "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  return 0
}
trap stop EXIT
trap 'exit 130' INT TERM

if [ "${QUILL_OWN_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  [ -s "$fd_file" ] || { echo "session: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
fi

# Fonts copied into the prefix: this Wine does not look in its own fonts folder, and
# without Marlett every caption draws its buttons as letters.
fonts=(/usr/share/wine/fonts/marlett.ttf)
for f in "${fonts[@]}"; do
  [ -f "$f" ] || { echo "session: $f is missing; run 'make setup'" >&2; exit 1; }
done

# The prefix is made once and set up again only when what it is made of changes:
# prefix.reg, the list of fonts or the fonts themselves.
stamp="$WINEPREFIX/.quill-prefix"
want=$({ printf '%s\n' "${fonts[@]}"; cat "$here/prefix.reg" "${fonts[@]}"; } | sha1sum | cut -d' ' -f1)
if [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  echo "session: preparing the Wine prefix in $WINEPREFIX"
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -f "${fonts[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$here/prefix.reg"; } > "$build/prefix-utf16.reg"
  /usr/lib/wine/wine64 regedit /S "Z:${build//\//\\}\\prefix-utf16.reg" >/dev/null 2>&1
  "$wineserver" -w
  echo "$want" > "$stamp"
fi

"$wineserver" -p >/dev/null 2>&1 </dev/null &
disown || true
"$@"
