#!/usr/bin/env bash
# runs-32bit.sh: succeeds when this machine runs Wine's 32-bit loader. Some kernels have
# no 32-bit support (the loader's exec fails with "Exec format error"), and Wine then falls
# back to an unfinished mode in which no 32-bit program starts; say so instead.
/usr/lib/wine/wine --version >/dev/null 2>&1 && exit 0
echo "this machine's kernel runs no 32-bit code (/usr/lib/wine/wine does not start):" \
  "the 32-bit programs are built but cannot be run here" >&2
exit 1
