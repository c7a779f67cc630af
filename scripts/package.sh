#!/usr/bin/env bash
# Builds the Debian package and the Windows zip:
#   build/package/zephlet_VERSION_ARCH.deb        (install: apt-get install ./build/package/zephlet_*.deb)
#   build/package/zephlet-VERSION-windows.zip     (zephlet.exe, zephlet-pack.exe, README, examples)
# The package is a release build of its own (build/package-build, prefix /usr); the
# Windows programs come from the i686 build (build/win-i686), built when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

build=build/package-build
out=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHLET_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
ninja -C "$build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$root/$out/cpack" >/dev/null)
mv "$out"/cpack/zephlet_"$version"_*.deb "$out/"
rm -rf "$out/cpack"

win=build/win-i686
if [ ! -f "$win/src/player/zephlet.exe" ] || [ ! -f "$win/tools/pack/zephlet-pack.exe" ]; then
  cmake -S . -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
  ninja -C "$win" zephlet zephlet-pack
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/zephlet-$version-windows"
mkdir -p "$dir/examples"
cp "$win/src/player/zephlet.exe" "$win/tools/pack/zephlet-pack.exe" "$dir/"
cp README.md "$dir/README.md"
cp "$build"/data/examples/*.zephlet "$dir/examples/"
(cd "$stage" && zip -qr -X "$root/$out/zephlet-$version-windows.zip" "zephlet-$version-windows")
ls -l "$out"
