#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent, non-interactive, quiet when all is there.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev
  libsdl2-dev libimgui-dev libstb-dev fonts-dejavu-core libopengl-dev libgl1-mesa-dri
  libcurl4-openssl-dev openssl ca-certificates python3 python3-aiosmtpd
  clang-16 libclang-rt-16-dev clang-format-16 clang-tidy-16 libclang-16-dev llvm-16-dev lld
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
