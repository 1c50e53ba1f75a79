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
source "$here/../debian-source.sh"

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
  bullet_cmake=(emcmake cmake)
  bullet_static "$src/bullet" build-web "-pthread $bullet_flags"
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
