#!/usr/bin/env bash
# Runs one Windows program inside the session of cmake/session.sh; the 64-bit loader
# hands a 32-bit program to Wine's 32-bit loader in the same prefix.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-run.sh: no Wine session; run the tests with 'make test'" >&2
  exit 2
fi
# Wine's own service processes (desktop, services, devices) outlive the program and
# keep the descriptors it started with: give them a file, not CTest's pipe.
out=$(mktemp)
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
