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
          xvfb xauth fonts-dejavu-core poppler-utils libswe-dev swe-basic-data"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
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
