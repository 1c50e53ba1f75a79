#!/usr/bin/env bash
# Builds the Bullet the desktop build links: LinearMath, BulletCollision and BulletDynamics as
# static libraries, from Debian's source package of the very version libbullet-dev installs,
# into a cache outside the build folders. Static, and built as the executable's own code (PIE,
# GCC's default, not a shared library's -fPIC), its calls go direct, not through the PLT. The
# flags change no result (see README). Skipped when the cache holds a build of the same version,
# compiler and flags, which are kept beside it.
#
#   QUILLMOOR_NATIVE_CACHE  where the source and the prefix live (~/.cache/quillmoor-native)
#   QUILLMOOR_BULLET_FLAGS  Bullet's C and C++ flags; a change rebuilds
#   JOBS                    parallel build jobs
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/install-deps.sh"
source "$here/debian-source.sh"

# No errno or trap semantics to keep: sqrt inlines without its library fallback, and calls to
# libc skip the PLT. These change no result; fast-math-style flags would (see README).
flags="${QUILLMOOR_BULLET_FLAGS--O3 -fno-math-errno -fno-trapping-math -fno-plt}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${QUILLMOOR_NATIVE_CACHE:-$HOME/.cache/quillmoor-native}"
# fetch() unpacks into $src, bullet_static() installs into $prefix.
src="$cache/src" prefix="$cache/prefix"
mkdir -p "$src"
# One build at a time per cache: make's builds may start this script side by side.
exec 9>"$cache/.lock"
flock 9

# Debian builds its libbullet with GCC; the same compiler keeps the same results.
version="$(dpkg-query -W -f='${source:Version}' libbullet-dev)"
stamp="bullet $version, $(g++ -dumpfullversion), $flags"
if [ -f "$prefix/lib/libBulletDynamics.a" ] && [ -f "$prefix/lib/.bullet.stamp" ] &&
  [ "$(cat "$prefix/lib/.bullet.stamp")" = "$stamp" ]; then
  exit 0
fi

fetch bullet "$version"
echo "build-bullet: Bullet $version (LinearMath, BulletCollision, BulletDynamics) with $flags"
rm -f "$prefix/lib/.bullet.stamp"
# Release's own -O3 would come after our flags and override them; only NDEBUG is kept.
bullet_args=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG)
bullet_static "$src/bullet-$version" build "$flags"
# Written last: a build cut short leaves no stamp, so the next run builds again.
echo "$stamp" >"$prefix/lib/.bullet.stamp"
echo "build-bullet: ready in $prefix"
