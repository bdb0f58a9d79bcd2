#!/bin/bash
# Sets Velkaris up on a Debian 12 machine: installs the missing packages, builds,
# then starts the program (./setup.sh run), runs every test (./setup.sh test) or
# installs the program folder into a folder of the user's choice (./setup.sh install DIR).
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}
if [ "$what" = install ] && [ -z "${2:-}" ]; then
  echo "usage: $0 install FOLDER"
  exit 2
fi

packages="cmake g++ make qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libbenchmark-dev
          xvfb xauth fonts-dejavu-core poppler-utils libswe-dev swe-basic-data locales"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

# The window tests run again under a German and a Turkish desktop's locale: both are
# enabled in /etc/locale.gen (of the package locales) and generated.
if [ "$what" = test ]; then
  for l in de_DE tr_TR; do
    if ! locale -a 2>/dev/null | grep -qx "$l.utf8"; then
      echo "Generating the locale $l.UTF-8"
      $sudo sed -i "s/^# *\($l\.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
      grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
      $sudo locale-gen
      locale -a 2>/dev/null | grep -qx "$l.utf8" || { echo "cannot generate the locale $l.UTF-8"; exit 1; }
    fi
  done
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

case "$what" in
  run)   exec build/bin/velkaris ;;
  test)  ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
  build) ;;
  install) cmake --install build --prefix "$2" ;;
  *)     echo "usage: $0 [run|test|build|install FOLDER]"; exit 2 ;;
esac
