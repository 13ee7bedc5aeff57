#!/usr/bin/env bash
# Starts Quillnote on $DISPLAY when set, else on a private Xvfb display, and waits
# until it ends; on Xvfb a screenshot is written after start-up.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exe="$build/bin/Quillnote.exe"
shot="$build/quillnote.png"
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting Quillnote on display $DISPLAY."
  export QUILL_OWN_DISPLAY=1
  exec bash "$here/session.sh" "$build" /usr/lib/wine/wine64 "$exe"
fi
echo "No DISPLAY set: starting Quillnote on a private Xvfb display."
echo "A screenshot will be written to $shot; end the program from its notification-area menu or with Ctrl+C."
exec bash "$here/session.sh" "$build" bash -c '
  /usr/lib/wine/wine64 "$1" & pid=$!
  sleep 8; import -window root "$2" && echo "Screenshot written to $2"
  wait $pid' _ "$exe" "$shot"
