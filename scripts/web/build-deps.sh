#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_mixer, Bullet, SQLite) from Debian's
# source packages, into a cache outside the build folders, all with -pthread (the game runs
# worker threads, so every object linked must share the threaded memory). Each step is skipped when its output
# is there, so a second run costs nothing. Nothing is fetched but from Debian's own mirror.
#
#   QUILLMOOR_WEB_CACHE        where sources and the install prefix live (~/.cache/quillmoor-web)
#   QUILLMOOR_WEB_BULLET_FLAGS Bullet's optimisation flags (make bench-web measured them); a
#                              change rebuilds Bullet, as its flags are kept beside the libraries
#   JOBS                       parallel build jobs
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${QUILLMOOR_WEB_CACHE:-$HOME/.cache/quillmoor-web}"
src="$cache/src"
prefix="$cache/prefix"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# LTO: the physics step about 2 % faster in the page, at no cost in link time (make bench-web).
bullet_flags="${QUILLMOOR_WEB_BULLET_FLAGS--O3 -flto}"
mkdir -p "$src" "$prefix/lib" "$prefix/include"

bash "$here/install-deps.sh"
bash "$here/../install-deps.sh"
source "$here/env.sh"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs a deb-src line for the mirror apt already uses. Debian 12 keeps its
# sources in deb822 files; add the same URIs and suites with Types: deb-src, once.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local added=/etc/apt/sources.list.d/quillmoor-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n 's/^Types:.*deb.*/Types: deb-src/; p' /etc/apt/sources.list.d/debian.sources |
      $sudo tee "$added" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/quillmoor-deb-src.list >/dev/null
  else
    echo "build-deps: no apt source to mirror for deb-src" >&2
    exit 1
  fi
  echo "build-deps: added deb-src entries; refreshing the package lists"
  $sudo apt-get update -q
}

# Unpacks Debian's source package $1 into $src/$1 (once). apt-get source needs no root.
fetch() {
  local pkg="$1"
  if [ -d "$src/$pkg" ]; then return; fi
  ensure_deb_src
  local tmp="$src/.fetch-$pkg"
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -q --download-only "$pkg" >/dev/null &&
    dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  mv "$tmp/tree" "$src/$pkg"
  rm -rf "$tmp"
}

build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  fetch libsdl2
  echo "build-deps: SDL2 (its configure step takes about two minutes)"
  emcmake cmake -S "$src/libsdl2" -B "$src/libsdl2/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
    -DCMAKE_C_FLAGS=-pthread >/dev/null
  cmake --build "$src/libsdl2/build-web" -j "$jobs" >/dev/null
  cmake --install "$src/libsdl2/build-web" >/dev/null
}

build_mixer() {
  [ -f "$prefix/lib/libSDL2_mixer.a" ] && return
  fetch libsdl2-mixer
  echo "build-deps: SDL2_mixer (WAVE only)"
  local off=()
  for c in CMD FLAC MOD MP3 MIDI OPUS VORBIS WAVPACK GME; do off+=("-DSDL2MIXER_$c=OFF"); done
  emcmake cmake -S "$src/libsdl2-mixer" -B "$src/libsdl2-mixer/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_C_FLAGS=-pthread "${off[@]}" >/dev/null
  cmake --build "$src/libsdl2-mixer/build-web" -j "$jobs" >/dev/null
  cmake --install "$src/libsdl2-mixer/build-web" >/dev/null
}

# The flags a library in the prefix was built with, kept beside it. A library from before
# they were kept was built with Release's own (-O3).
built_flags() {
  if [ -f "$prefix/lib/.$1.flags" ]; then cat "$prefix/lib/.$1.flags"; else echo "-O3"; fi
}

build_bullet() {
  if [ -f "$prefix/lib/libBulletDynamics.a" ] && [ "$(built_flags bullet)" = "$bullet_flags" ]; then
    return
  fi
  fetch bullet
  echo "build-deps: Bullet (LinearMath, BulletCollision, BulletDynamics) with $bullet_flags"
  # A fresh build folder: new flags rebuild everything anyway, and a cache copied from another
  # place keeps a CMake cache that names the old source folder.
  rm -rf "$src/bullet/build-web"
  emcmake cmake -S "$src/bullet" -B "$src/bullet/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DCMAKE_C_FLAGS="-pthread $bullet_flags" \
    -DCMAKE_CXX_FLAGS="-pthread $bullet_flags" >/dev/null
  cmake --build "$src/bullet/build-web" -j "$jobs" --target LinearMath BulletCollision \
    BulletDynamics >/dev/null
  local b="$src/bullet/build-web/src"
  cp "$b/LinearMath/libLinearMath.a" "$b/BulletCollision/libBulletCollision.a" \
    "$b/BulletDynamics/libBulletDynamics.a" "$prefix/lib/"
  # The headers keep their tree, as Debian installs them (include/bullet/...).
  mkdir -p "$prefix/include/bullet"
  (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  echo "$bullet_flags" >"$prefix/lib/.bullet.flags"
}

build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  fetch sqlite3
  echo "build-deps: SQLite (amalgamation from the source tree)"
  local s="$src/sqlite3"
  if [ ! -f "$s/build-native/sqlite3.c" ]; then
    mkdir -p "$s/build-native"
    (cd "$s/build-native" && ../configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  fi
  # No extension loading: there is no dlopen on the web.
  (cd "$s/build-native" && emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION \
    -c sqlite3.c -o sqlite3-web.o && emar rcs "$prefix/lib/libsqlite3.a" sqlite3-web.o)
  cp "$s/build-native/sqlite3.h" "$s/build-native/sqlite3ext.h" "$prefix/include/"
}

# Header-only libraries come from Debian's -dev packages (the desktop build's own); copied so
# the web build never puts the host's /usr/include on its include path.
copy_headers() {
  [ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
  [ -d "$prefix/include/stb" ] || cp -r /usr/include/stb "$prefix/include/"
}

copy_headers
build_sdl2
build_mixer
build_bullet
build_sqlite
echo "build-deps: web libraries ready in $prefix"
