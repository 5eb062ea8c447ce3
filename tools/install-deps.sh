#!/bin/sh
# Makes sure the Debian packages that the build (argument "run") or the tests (argument "test")
# need are installed: installs the missing ones when running as root, otherwise prints the
# exact apt-get line and stops. Systems without dpkg are left to their own package manager.
set -e

packages="g++ cmake make libncurses-dev"
if [ "$1" = test ]; then
  packages="$packages libgtest-dev tmux dash procps clang libclang-rt-14-dev cups printer-driver-cups-pdf poppler-utils"
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  exit 0
fi

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y --no-install-recommends$missing"
  exit 1
fi
