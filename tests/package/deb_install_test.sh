#!/usr/bin/env bash
# deb_install_test.sh BUILD_DIR BINDIR WINDOW_TEST CLOSE_TOOL OUT_DIR
# As root only: installs the package made by deb_test.sh with apt-get, runs
# the installed game from its installed path through the window test (it
# must draw and exit with 0 on close), then removes the package and checks
# that nothing of it is left.
set -euo pipefail
build=$1
bindir=$2
window_test=$3
close_tool=$4
out=$5
skip=77

fail() { echo "deb install: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  echo "deb install: not root, the package is not installed here"
  exit $skip
fi
command -v apt-get >/dev/null || { echo "deb install: no apt-get here"; exit $skip; }
debs=("$build"/dolvere_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $build (deb_test.sh makes it)"
deb=$(realpath "${debs[0]}")

# Several trees may test their package on one machine: one at a time.
exec 9>/var/lock/dolvere-package-test
flock -w 600 9 || fail "another package test holds the lock"

installed() { dpkg-query -W -f='${Status}' dolvere 2>/dev/null | grep -q "install ok installed"; }
if installed; then
  # Someone's own copy: do not replace or remove it.
  echo "deb install: a dolvere package is already installed here; not touching it"
  exit $skip
fi

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }
remove() { apt_get purge dolvere >"$out/remove.log" 2>&1; }
mkdir -p "$out"
trap 'installed && remove' EXIT
apt_get install "$deb" >"$out/install.log" 2>&1 || { cat "$out/install.log" >&2; fail "apt-get install $deb failed"; }
installed || fail "apt-get install left the package uninstalled"

game=/usr/$bindir/dolvere
[ -x "$game" ] || fail "$game is not installed"
bash "$window_test" "$game" "$close_tool" "$out" || fail "the installed game failed the window test"

remove || { cat "$out/remove.log" >&2; fail "apt-get purge dolvere failed"; }
trap - EXIT
! installed || fail "the package is still installed after purge"
for left in "$game" /usr/share/dolvere /usr/share/doc/dolvere /usr/share/applications/fr.dolvere.Dolvere.desktop; do
  [ ! -e "$left" ] || fail "$left is left after purge"
done
echo "deb install: installed with apt-get, the game ran from $game and closed with 0, the package is gone"
