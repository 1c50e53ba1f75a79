# Sourced by the scripts that build libraries from Debian's source packages. fetch() unpacks a
# source package into "$src" (the caller sets it), and nothing is fetched but from the Debian
# mirror apt already uses; bullet_static() builds Bullet's three static libraries from one.

deb_sudo=""
[ "$(id -u)" -ne 0 ] && deb_sudo="sudo"

# apt-get source needs a deb-src line for the mirror apt already uses. Debian 12 keeps its
# sources in deb822 files; add the same URIs and suites with Types: deb-src, once.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local added=/etc/apt/sources.list.d/quillmoor-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n 's/^Types:.*deb.*/Types: deb-src/; p' /etc/apt/sources.list.d/debian.sources |
      $deb_sudo tee "$added" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $deb_sudo tee /etc/apt/sources.list.d/quillmoor-deb-src.list >/dev/null
  else
    echo "debian-source: no apt source to mirror for deb-src" >&2
    exit 1
  fi
  echo "debian-source: added deb-src entries; refreshing the package lists"
  $deb_sudo apt-get update -q
}

# Unpacks Debian's source package $1 into $src/$1 (once). With a version $2, exactly that
# version, into $src/$1-$2, so an upgraded package unpacks beside the old one.
fetch() {
  local pkg="$1" version="${2:-}"
  local dest="$src/$pkg${version:+-$version}"
  if [ -d "$dest" ]; then return; fi
  ensure_deb_src
  local tmp="$src/.fetch-$pkg"
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -q --download-only "$pkg${version:+=$version}" >/dev/null &&
    dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  mv "$tmp/tree" "$dest"
  rm -rf "$tmp"
}

# Builds LinearMath, BulletCollision and BulletDynamics as static libraries from the tree $1
# in the fresh build folder $1/$2, with the C and C++ flags $3, and copies them into
# $prefix/lib and the headers into $prefix/include/bullet (Debian's layout). The configure
# command is "${bullet_cmake[@]}" (cmake unless set, e.g. emcmake cmake) and takes
# "${bullet_args[@]}" as well. Cmake's output goes to $1/$2.log, shown if a step fails.
bullet_static() {
  local tree="$1" build="$1/$2" flags="$3"
  local log="$build.log"
  local configure=("${bullet_cmake[@]:-cmake}")
  # A fresh build folder: new flags rebuild everything anyway, and a cache copied from another
  # place keeps a CMake cache that names the old source folder.
  rm -rf "$build"
  if ! { "${configure[@]}" -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    ${bullet_args[@]+"${bullet_args[@]}"} &&
    cmake --build "$build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics; } \
    >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "bullet: the build failed; its whole log is $log" >&2
    return 1
  fi
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  local b="$build/src"
  cp "$b/LinearMath/libLinearMath.a" "$b/BulletCollision/libBulletCollision.a" \
    "$b/BulletDynamics/libBulletDynamics.a" "$prefix/lib/"
  (cd "$tree/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}
