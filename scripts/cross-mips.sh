#!/usr/bin/env bash
# The router's own processor: cross-builds the library, the platform
# stand-ins and the whole test suite for 32-bit big-endian MIPS Linux and runs
# the suite under qemu user emulation.
#
# The target's third-party libraries are built from Debian's source packages
# into a prefix under $VYN_MIPS_CACHE (default /var/cache/vynconfig-mips),
# one directory per set of source versions, cross compiler and build recipe;
# later runs on the same machine reuse it. Run as root (it installs the cross
# toolchain and adds deb-src entries when they are missing).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
toolchain=$repo/cmake/mips-linux-gnu.cmake
cache_root=${VYN_MIPS_CACHE:-/var/cache/vynconfig-mips}
build_dir=$repo/build/mips
log_dir=$repo/build/mips-deps
jobs=${VYN_JOBS:-$(nproc)}
# The target's ABI macros (64-bit file offsets and time_t), from the toolchain
# file, so that the libraries built here and everything built against them
# agree on the size of time_t, off_t, ino_t and struct stat.
abi_flags=$(sed -n 's/^set(VYN_MIPS_ABI_FLAGS "\([^"]*\)")$/\1/p' "$toolchain")
if [ -z "$abi_flags" ]; then
  echo "mips: no VYN_MIPS_ABI_FLAGS line in $toolchain" >&2
  exit 1
fi

# The target's third-party libraries, in build order:
#   name  source  builder  builder options...
# source is apt:<source package>[=<version>] (Debian's source with Debian's
# patches, from apt-get source; the newest the apt lists name unless a version
# is given) or dir:<path> (a source tree an installed package ships);
# builder is cmake, autotools or openssl (build_<builder> below). Only the
# libraries are built: no programs, tests or documentation. OpenSSL is pinned:
# the archive does not serve the source of the newest version its lists name.
# Every one is compiled with the toolchain's ABI macros: OpenSSL's time
# functions take and return time_t (X509_cmp_time, ASN1_TIME_set,
# OPENSSL_gmtime), GoogleTest's inline file functions use struct stat; the
# CMake builds get them from the toolchain file, the others from $abi_flags.
deps=(
  "cjson      apt:cjson              cmake      -DBUILD_SHARED_LIBS=ON -DBUILD_SHARED_AND_STATIC_LIBS=OFF -DENABLE_CJSON_TEST=OFF -DENABLE_CJSON_UTILS=OFF"
  "googletest dir:/usr/src/googletest cmake     -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON"
  "libxcrypt  apt:libxcrypt          autotools  --disable-static --enable-hashes=all --enable-obsolete-api=glibc"
  "openssl    apt:openssl=3.0.17-1~deb12u2 openssl"
)

# Host packages: the cross toolchain, the emulator, and what apt-get source
# and the dependency builds need.
tools=(
  g++-mips-linux-gnu libc6-dev-mips-cross qemu-user
  cmake ninja-build pkg-config make googletest libcli11-dev
  dpkg-dev xz-utils autoconf automake libtool perl
)

say() { echo "mips: $*"; }

# ---- deb-src entries ---------------------------------------------------------
# Derived from this machine's own apt sources: every entry of the
# distribution's own suites (<codename>, <codename>-*), as deb-src.
derived_deb_src() {
  local codename f
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$1.sources" ] || continue
    awk -v code="$codename" '
      BEGIN { RS = "" }
      {
        n = split($0, lines, "\n"); out = ""; deb = 0; ours = 0; off = 0
        for (i = 1; i <= n; i++) {
          l = lines[i]
          if (l ~ /^#/) continue
          key = tolower(l)
          if (key ~ /^types:/) { if (l ~ /[ \t]deb([ \t]|$)/) deb = 1; l = "Types: deb-src" }
          if (key ~ /^enabled:[ \t]*no/) off = 1
          if (key ~ /^suites:/) {
            m = split(l, s, /[ \t]+/)
            for (j = 2; j <= m; j++) if (s[j] == code || index(s[j], code "-") == 1) ours = 1
          }
          out = out l "\n"
        }
        if (deb && ours && !off) printf "%s\n", out
      }' "$f" | sed "s/^/S /"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && [ "$f" != "$1.list" ] || continue
    awk -v code="$codename" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
        s = $(i + 1)
        if (s == code || index(s, code "-") == 1) { sub(/^deb/, "deb-src"); print }
      }' "$f" | sed "s/^/L /"
  done
}

lists_updated=0
ensure_deb_src() {
  local base=/etc/apt/sources.list.d/vynconfig-deb-src entries
  # Ours from an earlier run, or the machine's own.
  if grep -qsE '^deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -qsiE '^types:.*[[:space:]]deb-src([[:space:]]|$)' /etc/apt/sources.list.d/*.sources; then
    return 0
  fi
  entries=$(derived_deb_src "$base")
  if [ -z "$entries" ]; then
    echo "mips: no apt source of this distribution to derive a deb-src entry from" >&2
    exit 1
  fi
  sed -n 's/^S //p' <<<"$entries" >"$base.sources"
  sed -n 's/^L //p' <<<"$entries" >"$base.list"
  [ -s "$base.sources" ] || rm -f "$base.sources"
  [ -s "$base.list" ] || rm -f "$base.list"
  say "added deb-src entries derived from this machine's apt sources ($base.*)"
  apt-get update -q >/dev/null
  lists_updated=1
}

# ---- sources and versions ------------------------------------------------------
source_version() {
  local src=$1 pkg
  case $src in
    apt:*=*) echo "${src#*=}" ;;
    apt:*)
      pkg=${src#apt:}
      { apt-get source --print-uris -qq "$pkg" 2>/dev/null || true; } |
        sed -n "s/^'[^']*' ${pkg}_\([^ ]*\)\.dsc .*/\1/p" | sed -n 1p
      ;;
    dir:*)
      pkg=$(dpkg-query -S "${src#dir:}" 2>/dev/null | sed -n '1s/:.*//p')
      [ -z "$pkg" ] || dpkg-query -W -f='${Version}' "$pkg"
      ;;
  esac
}

# Prints the unpacked source tree's path.
fetch_source() {
  local src=$1 dir=$2
  case $src in
    apt:*)
      mkdir -p "$dir"
      (cd "$dir" && apt-get source -q -o APT::Sandbox::User=root "${src#apt:}") >&2 &&
        find "$dir" -mindepth 1 -maxdepth 1 -type d -print -quit
      ;;
    dir:*) echo "${src#dir:}" ;;
  esac
}

# ---- builders: build_<kind> SOURCE BUILD OPTIONS... -----------------------------
# They run where errexit is off: every step is chained.
build_cmake() {
  local src=$1 bld=$2
  shift 2
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVYN_MIPS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@" &&
    cmake --build "$bld" -j "$jobs" &&
    cmake --install "$bld"
}

build_autotools() {
  local src=$1 bld=$2
  shift 2
  { [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi); } &&
    mkdir -p "$bld" &&
    (cd "$bld" && "$src/configure" --host=mips-linux-gnu --prefix="$prefix" --libdir="$prefix/lib" \
      CPPFLAGS="$abi_flags" "$@" &&
      make -j "$jobs" && make install)
}

# OpenSSL's own Configure: the libraries, their headers and .pc files.
build_openssl() {
  local src=$1
  shift 2
  (cd "$src" && CC=gcc ./Configure linux-mips32 --cross-compile-prefix=mips-linux-gnu- \
    --prefix="$prefix" --libdir=lib --openssldir="$prefix/ssl" shared no-tests $abi_flags "$@" &&
    make -j "$jobs" build_libs && make install_dev)
}

# The C library's functions whose plain names take a 32-bit time_t, off_t or
# inode number on this target; compiled with the ABI macros, a binary calls
# their 64-bit twins (__time64, __stat64_time64, readdir64, lseek64, ...)
# instead. Prints each binary among "$@" that still calls one, with the names.
narrow_abi_users() {
  local f names
  for f in "$@"; do
    names=$(mips-linux-gnu-nm -D --undefined-only "$f" 2>/dev/null || mips-linux-gnu-nm --undefined-only "$f" 2>/dev/null)
    names=$(awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' <<<"$names" |
      grep -xE 'time|stime|difftime|mktime|timegm|timelocal|gmtime(_r)?|localtime(_r)?|ctime(_r)?|clock_gettime|clock_settime|clock_getres|clock_nanosleep|nanosleep|gettimeofday|settimeofday|utime|utimes|futimens|utimensat|stat|fstat|lstat|fstatat|statfs|fstatvfs|statvfs|readdir|readdir_r|scandir|alphasort|nftw|ftw|lseek|pread|pwrite|mmap|truncate|ftruncate|fseeko|ftello|fgetpos|fsetpos|lockf|fcntl|setsockopt|getsockopt|select|pselect|ppoll|sem_timedwait|pthread_cond_timedwait|pthread_mutex_timedlock|recvmmsg|sigtimedwait|timer_settime|timer_gettime|timerfd_settime|timerfd_gettime|wait3|wait4|getrusage|futimes|lutimes|adjtime|sched_rr_get_interval|mq_timedsend|mq_timedreceive|aio_suspend|glob|globfree|open|openat|creat|fopen|freopen|tmpfile|getdents|getdirentries|sendfile|fallocate|posix_fallocate|posix_fadvise|getrlimit|setrlimit|prlimit' |
      sort -u | tr '\n' ' ') || true
    [ -z "$names" ] || echo "$f: $names"
  done
}

build_deps() {
  local work entry fields name src kind version tree started
  rm -rf "$cache_root"/.work.* # left by an interrupted build
  work=$(mktemp -d "$cache_root/.work.XXXXXX")
  rm -rf "$prefix"
  mkdir -p "$prefix" "$log_dir"
  for entry in "${deps[@]}"; do
    read -ra fields <<<"$entry"
    name=${fields[0]} src=${fields[1]} kind=${fields[2]}
    version=${versions[$name]}
    started=$SECONDS
    if ! {
      tree=$(fetch_source "$src" "$work/$name") &&
        "build_$kind" "$tree" "$work/$name-build" "${fields[@]:3}"
    } >"$log_dir/$name.log" 2>&1; then
      echo "mips: building $name $version failed; the end of $log_dir/$name.log:" >&2
      tail -n 40 "$log_dir/$name.log" >&2
      rm -rf "$work" "$prefix"
      exit 1
    fi
    say "built $name $version ($((SECONDS - started)) s)"
  done
  rm -rf "$work" "$prefix/share/man" "$prefix/share/doc" "$prefix/share/info"
  find "$prefix/lib" -name '*.la' -delete
  find "$prefix" -mindepth 1 -type d -empty -delete
  local narrow
  narrow=$(narrow_abi_users $(find "$prefix/lib" -maxdepth 1 -type f \( -name '*.so*' -o -name '*.a' \)))
  if [ -n "$narrow" ]; then
    echo "mips: target libraries built without 64-bit time_t and file offsets ($abi_flags):" >&2
    echo "$narrow" >&2
    rm -rf "$prefix"
    exit 1
  fi
  printf '%s\n' "$identity" >"$prefix/manifest"
  touch "$prefix/.complete"
}

# Sets versions[], identity, key and prefix: the cache directory for these
# source versions, this cross compiler and C library, and this recipe.
# Returns 1 when a source version cannot be told from the apt lists.
declare -A versions
find_prefix() {
  local entry fields version
  identity=""
  for entry in "${deps[@]}"; do
    read -ra fields <<<"$entry"
    version=$(source_version "${fields[1]}")
    if [ -z "$version" ]; then
      echo "mips: no source version for ${fields[0]} (${fields[1]}) in the apt lists" >&2
      return 1
    fi
    versions[${fields[0]}]=$version
    identity+="$entry = $version"$'\n'
  done
  identity+="compiler: $(mips-linux-gnu-g++ --version | sed -n 1p)"$'\n'
  identity+="libc6-dev-mips-cross: $(dpkg-query -W -f='${Version}' libc6-dev-mips-cross)"$'\n'
  identity+="recipe: $(declare -f fetch_source narrow_abi_users build_deps $(compgen -A function build_) | sha256sum | cut -c1-16)"$'\n'
  identity+="toolchain: $(sha256sum <"$toolchain" | cut -c1-16)"$'\n'
  key=$(sha256sum <<<"$identity" | cut -c1-16)
  prefix=$cache_root/$key
}

# ---- main ----------------------------------------------------------------------
./scripts/install-deps.sh "${tools[@]}"
ensure_deb_src

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
if [ "$lists_updated" = 0 ] && { ! find_prefix 2>/dev/null || [ ! -f "$prefix/.complete" ]; }; then
  # Not built yet: fetch current lists first, so that apt-get source finds
  # what they name.
  apt-get update -q >/dev/null
fi
find_prefix
if [ -f "$prefix/.complete" ]; then
  say "target libraries cached in $prefix"
else
  say "building the target libraries into $prefix"
  build_deps
fi
flock -u 9

# A build tree configured against another prefix starts again.
if [ "$(cat "$build_dir/.prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build_dir"
fi
# Every translation unit gets the toolchain's ABI macros (the test
# abi_macros_in_every_unit reads them back from compile_commands.json).
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVYN_MIPS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYN_BUILD_TESTS=ON -DVYN_BUILD_BENCH=OFF -DVYN_BUILD_FUZZ=OFF \
  -DVYN_SANITIZE=OFF -DVYN_WERROR=ON >/dev/null
echo "$prefix" >"$build_dir/.prefix"
cmake --build "$build_dir" -j "$jobs"
# And no binary built calls a C library function of the 32-bit ABI.
narrow=$(narrow_abi_users $(find "$build_dir" -type f \( -name '*.so*' -o -perm -u+x \) ! -name '*.sh' \
  ! -path '*/CMakeFiles/*' -exec sh -c 'head -c 4 "$1" | grep -q ELF' sh {} \; -print))
if [ -n "$narrow" ]; then
  echo "mips: built without 64-bit time_t and file offsets ($abi_flags):" >&2
  echo "$narrow" >&2
  exit 1
fi
status=0
# The library's footprint on the target, against its budgets.
./scripts/mips-footprint.sh "$build_dir/src/libVYNconfig.so" || status=$?
ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure || status=$?
# Tests that need the real kernel say why they skipped.
grep -h '^skipped under emulation:' "$build_dir/Testing/Temporary/LastTest.log" 2>/dev/null |
  sort | uniq -c | sed 's/^ */mips: /' || true
exit $status
