#!/bin/sh
# Makes sure the Debian packages that the build (argument "run"), the tests (argument "test"), the
# Windows cross build (argument "windows") or the web page (argument "web") need are installed:
# installs the missing ones when running as root, otherwise prints the exact apt-get line and
# stops. Systems without dpkg are left to their own package manager.
set -e

packages="g++ cmake make libncurses-dev"
# The Windows programs are cross-built with MinGW-w64 and tested under wine, which prints PRN in
# the monospace font of fonts-dejavu-core.
windows="g++-mingw-w64-x86-64-posix wine64 zip groff-base"
# The web page is built with Emscripten and tested in Chromium, driven from Node by the npm
# packages of tests/web (installed there, see the end).
web="emscripten"
command -v npm >/dev/null 2>&1 || web="$web npm"
if [ "$1" = test ]; then
  packages="$packages libgtest-dev tmux dash procps locales strace clang libclang-rt-14-dev cups printer-driver-cups-pdf poppler-utils $windows fonts-dejavu-core $web chromium"
fi
if [ "$1" = windows ]; then
  packages="cmake make $windows googletest"
fi
if [ "$1" = web ]; then
  packages="$packages $web"
fi

# The browser tests' npm packages, as package-lock.json fixes them, in tests/web/node_modules.
install_web_test_modules() {
  [ "$1" = test ] || return 0
  dir="$(dirname "$0")/../tests/web"
  [ -d "$dir/node_modules/puppeteer-core" ] && [ -d "$dir/node_modules/axe-core" ] && return 0
  command -v npm >/dev/null 2>&1 || return 0
  echo "Installing the browser tests' npm packages in tests/web"
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
}

if ! command -v dpkg-query >/dev/null 2>&1; then
  install_web_test_modules "$1"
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
if [ -z "$missing" ]; then
  install_web_test_modules "$1"
  exit 0
fi

if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
  install_web_test_modules "$1"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y --no-install-recommends$missing"
  exit 1
fi
