#!/usr/bin/env bash
# Builds a static libpng for i686-w64-mingw32 into PREFIX from the Debian source that
# tools/win32/fetch_sources.sh fetched, against the MinGW zlib of Debian's libz-mingw-w64-dev.
# Needs neither root nor the network.
#
#   tools/win32/build_deps.sh PREFIX LIBPNG_SOURCE
#
# Result: PREFIX/include/{png.h,pngconf.h,pnglibconf.h}, PREFIX/lib/libpng16.a
#
# Environment (all optional):
#   XM_HOST     target triple                  (default i686-w64-mingw32)
#   XM_CC       C cross compiler               (default $XM_HOST-gcc-posix, else $XM_HOST-gcc)
#   XM_AR, XM_RANLIB                           (default $XM_HOST-ar / $XM_HOST-ranlib)
#   XM_WORKDIR  scratch directory; kept when given, otherwise a temp dir removed on success
#   XM_JOBS     parallel make jobs             (default: nproc)
set -euo pipefail

die() { echo "build_deps.sh: error: $*" >&2; exit 1; }

[[ $# -eq 2 && -n "$1" && -n "$2" ]] || die "usage: $0 PREFIX LIBPNG_SOURCE"
[[ -f "$2/png.h" && -x "$2/configure" ]] ||
    die "no libpng source in $2: run tools/win32/install_packages.sh (as root) once"
PSRC=$(cd "$2" && pwd)
mkdir -p "$1" || die "cannot create $1"
PREFIX=$(cd "$1" && pwd)

have_all() {
    local f
    for f in include/png.h include/pngconf.h include/pnglibconf.h lib/libpng16.a; do
        [[ -s "$PREFIX/$f" ]] || return 1
    done
}
# Idempotent: a finished prefix is never rebuilt.
if have_all; then
    exit 0
fi

HOST=${XM_HOST:-i686-w64-mingw32}
if [[ -z "${XM_CC:-}" ]]; then
    if command -v "$HOST-gcc-posix" >/dev/null 2>&1; then XM_CC=$HOST-gcc-posix; else XM_CC=$HOST-gcc; fi
fi
AR=${XM_AR:-$HOST-ar}
RANLIB=${XM_RANLIB:-$HOST-ranlib}
JOBS=${XM_JOBS:-$(nproc 2>/dev/null || echo 2)}

for tool in "$XM_CC" "$AR" "$RANLIB" make; do
    command -v "$tool" >/dev/null 2>&1 ||
        die "'$tool' not found (install g++-mingw-w64-i686, binutils-mingw-w64-i686 and make)"
done
[[ -f /usr/$HOST/include/zlib.h && -f /usr/$HOST/lib/libz.a ]] ||
    die "no MinGW zlib in /usr/$HOST (install libz-mingw-w64-dev)"

if [[ -n "${XM_WORKDIR:-}" ]]; then
    WORK=$XM_WORKDIR
    KEEP_WORK=1
    mkdir -p "$WORK"
else
    WORK=$(mktemp -d /tmp/xm-win32-deps.XXXXXX)
    KEEP_WORK=0
fi
WORK=$(cd "$WORK" && pwd)
LOG=$WORK/build_deps.log
: >"$LOG"

on_exit() {
    local rc=$?
    if [[ $rc -ne 0 ]]; then
        echo "build_deps.sh: FAILED (exit $rc); last lines of $LOG:" >&2
        tail -n 40 "$LOG" >&2 || true
    elif [[ $KEEP_WORK -eq 0 ]]; then
        rm -rf "$WORK"
    fi
}
trap on_exit EXIT

run() { "$@" >>"$LOG" 2>&1; }

mkdir -p "$PREFIX/include" "$PREFIX/lib"

# An autotools cross build, static only; the compiler finds zlib in its own sysroot. Its "all" target
# also links the test programs and its install also installs pngfix, so only the library is built and
# its files are copied by hand. The source folder is only read: the build happens in WORK.
echo "== libpng: $PSRC" >>"$LOG"
PBUILD=$WORK/libpng-build
rm -rf "$PBUILD"
mkdir -p "$PBUILD"
cd "$PBUILD"
run "$PSRC/configure" --host="$HOST" --prefix="$PREFIX" \
    --enable-static --disable-shared \
    CC="$XM_CC" AR="$AR" RANLIB="$RANLIB" CFLAGS="-O2" ||
    die "libpng configure failed"
run make -j"$JOBS" libpng16.la || die "libpng build failed"
cp .libs/libpng16.a "$PREFIX/lib/libpng16.a"
cp "$PSRC/png.h" "$PSRC/pngconf.h" pnglibconf.h "$PREFIX/include/"

have_all || die "build finished but $PREFIX lacks some of the expected headers/libraries"
