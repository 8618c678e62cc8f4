#!/bin/sh
# Installs the packages of 依赖包.txt that are missing; those that the archive lacks are named and skipped.
set -eu

wanted=$(grep -v '^#' "$(dirname "$0")/依赖包.txt")

if ! command -v apt-get >/dev/null; then
  echo "There is no apt-get here. If the build fails, install the equivalents of:" $wanted >&2
  exit 0
fi

installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
missing=$(echo "$wanted" | grep -vxF "$installed" || true)
# Some builds of nodejs bring npm themselves and conflict with Debian's package of it.
if command -v npm >/dev/null; then missing=$(echo "$missing" | grep -vx npm || true); fi
[ -n "$missing" ] || exit 0

[ "$(id -u)" = 0 ] && sudo= || sudo=sudo
$sudo apt-get update -qq
available=
for package in $missing; do
  if [ -n "$(apt-cache policy "$package" | sed -n 's/^ *Candidate: //p' | grep -vx '(none)')" ]; then
    available="$available $package"
  else
    echo "Not in this system's package archive, so not installed: $package" >&2
  fi
done
[ -n "$available" ] || exit 0
echo "Installing:$available"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $available
