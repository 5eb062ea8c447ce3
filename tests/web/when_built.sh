#!/bin/sh
# Runs the command when the web build's file $1 is there and node is installed; otherwise the
# test is skipped (exit 77).
built=$1
shift
if [ ! -e "$built" ] || ! command -v node >/dev/null 2>&1; then
  echo "skipped: no $built (make web) or no node"
  exit 77
fi
exec "$@"
