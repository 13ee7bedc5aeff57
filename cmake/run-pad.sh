#!/usr/bin/env bash
# Starts Quillnote on $DISPLAY when set, else on a private Xvfb display, and waits
# until it ends; on Xvfb a screenshot is written after start-up.
# It runs from build/<target>/run/, a copy of the program with the sample engine
# module and an allow-list beside it, so that the translation tool bar has engines;
# the test programs' folders never get these files.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
run="$build/run"
mkdir -p "$run"
cp -f "$build/bin/Quillnote.exe" "$run/"
cp -f "$build/bin/korvel_client/KorvelClient2Sample.dll" "$run/"
printf 'Sample:*\n' > "$run/Quillnote.ael"
# The sample module answers with its two sample engines.
printf 'engines-sample\n' > "$run/sample-script.txt"
export KORVEL_CLIENT_SCRIPT="Z:${run//\//\\}\\sample-script.txt"
exe="$run/Quillnote.exe"
shot="$build/quillnote.png"
echo "Quillnote stays in the notification area of Wine's desktop (bottom right):"
echo "click its icon and choose \"クイルノートを開く\" to open the pad, \"終了\" to end it."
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
