#!/bin/sh
# when_built.sh BUILD-WIN COMMAND...: runs the test command when the Windows build and wine are
# there; otherwise says why and exits 77, which CTest counts as skipped.
build=$1
shift
if [ ! -f "$build/ratko.exe" ] || [ ! -f "$build/ratko-script.exe" ]; then
    echo "skipped: no Windows build in $build (make windows)"
    exit 77
fi
if ! command -v wine64 >/dev/null 2>&1 && [ ! -x /usr/lib/wine/wine64 ]; then
    echo "skipped: wine64 is not installed"
    exit 77
fi
exec "$@"
