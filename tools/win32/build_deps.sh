#!/usr/bin/env bash
# Builds static zlib and libpng for i686-w64-mingw32 into PREFIX from Debian's
# source packages (Debian 12 "bookworm").
#
#   tools/win32/build_deps.sh PREFIX
#
# Result: PREFIX/include/{zlib.h,zconf.h,png.h,pngconf.h,pnglibconf.h},
#         PREFIX/lib/{libz.a,libpng16.a,libpng.a}
#
# Environment (all optional):
#   XM_HOST     target triple                  (default i686-w64-mingw32)
#   XM_CC       C cross compiler               (default $XM_HOST-gcc-posix, else $XM_HOST-gcc)
#   XM_AR, XM_RANLIB                           (default $XM_HOST-ar / $XM_HOST-ranlib)
#   XM_WORKDIR  scratch directory; kept when given, otherwise a temp dir removed on success
#   XM_JOBS     parallel make jobs             (default: nproc)
#
# Needs root only when the deb-src entry, the package lists or dpkg-dev are missing.
set -euo pipefail

die() { echo "build_deps.sh: error: $*" >&2; exit 1; }

[[ $# -eq 1 && -n "$1" ]] || die "usage: $0 PREFIX"
mkdir -p "$1" || die "cannot create $1"
PREFIX=$(cd "$1" && pwd)

have_all() {
    local f
    for f in include/zlib.h include/zconf.h include/png.h include/pngconf.h \
             include/pnglibconf.h lib/libz.a lib/libpng16.a; do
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

for tool in "$XM_CC" "$AR" "$RANLIB" make apt-get; do
    command -v "$tool" >/dev/null 2>&1 ||
        die "'$tool' not found (install g++-mingw-w64-i686, binutils-mingw-w64-i686 and make)"
done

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

step() { echo "== $*" >>"$LOG"; }
run() { "$@" >>"$LOG" 2>&1; }

need_root() {
    [[ $(id -u) -eq 0 ]] || die "$1 needs root (run as root or prepare it once by hand)"
}

# Wait for other apt users on a shared machine instead of failing at once.
APT_OPTS=(-o DPkg::Lock::Timeout=600 -o Acquire::Retries=3)

have_deb_src() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        grep -Eq '^Types:.*\bdeb-src\b' "$f" && grep -Eq '^Suites:.*\bbookworm\b' "$f" && return 0
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        grep -Eq '^[[:space:]]*deb-src[[:space:]].*[[:space:]]bookworm[[:space:]]' "$f" && return 0
    done
    return 1
}

# Copies the mirror URI, suites, components and key of the enabled "deb"
# stanzas for the bookworm suite itself, so the source entry points at exactly
# the mirror that works here. The security archive is left out: the mirror
# reachable here serves no source files for it (404).
add_deb_src() {
    local out=/etc/apt/sources.list.d/xiaomian-deb-src.sources
    local f tmp
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        awk '
            function flush() {
                if (types ~ /(^|[ \t])deb([ \t]|$)/ && suites ~ /(^|[ \t])bookworm([ \t]|$)/ && enabled !~ /^[ \t]*no/ && uris != "") {
                    print "Types: deb-src"; print "URIs:" uris; print "Suites:" suites
                    print "Components:" comps
                    if (key != "") print "Signed-By:" key
                    print ""
                }
                types = uris = suites = comps = key = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^Types:/      { types = substr($0, 7) }
            /^URIs:/       { uris = substr($0, 6) }
            /^Suites:/     { suites = substr($0, 8) }
            /^Components:/ { comps = substr($0, 12) }
            /^Signed-By:/  { key = substr($0, 11) }
            /^Enabled:/    { enabled = substr($0, 9) }
            END { flush() }
        ' "$f" >>"$tmp"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        grep -E '^[[:space:]]*deb[[:space:]].*[[:space:]]bookworm[[:space:]]' "$f" |
            sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >>"$tmp.list" || true
    done
    if [[ -s "$tmp" ]]; then
        mv "$tmp" "$out"
    elif [[ -s "$tmp.list" ]]; then
        out=/etc/apt/sources.list.d/xiaomian-deb-src.list
        mv "$tmp.list" "$out"
    else
        rm -f "$tmp" "$tmp.list"
        die "no Debian bookworm 'deb' entry found in /etc/apt to copy a deb-src entry from"
    fi
    rm -f "$tmp" "$tmp.list"
    chmod 644 "$out"
    step "added $out"
    cat "$out" >>"$LOG"
}

have_src_lists() {
    # Output is captured first: grep -q closing the pipe early would make
    # apt-cache die of SIGPIPE and fail the pipeline under pipefail.
    local z p
    z=$(apt-cache showsrc zlib 2>/dev/null || true)
    p=$(apt-cache showsrc libpng1.6 2>/dev/null || true)
    [[ $z == *"Package: zlib"* && $p == *"Package: libpng1.6"* ]]
}

step "source packages"
if ! have_deb_src; then
    need_root "adding a deb-src entry"
    add_deb_src
fi
if ! have_src_lists; then
    need_root "apt-get update"
    step "apt-get update"
    run apt-get "${APT_OPTS[@]}" update || die "apt-get update failed"
    have_src_lists || die "zlib / libpng1.6 source packages still unknown to apt after apt-get update"
fi
if ! command -v dpkg-source >/dev/null 2>&1; then
    need_root "installing dpkg-dev"
    step "apt-get install dpkg-dev"
    run env DEBIAN_FRONTEND=noninteractive apt-get "${APT_OPTS[@]}" install -y --no-install-recommends dpkg-dev ||
        die "installing dpkg-dev failed"
fi

SRC=$WORK/src
mkdir -p "$SRC"
cd "$SRC"
if ! ls -d zlib-*/ >/dev/null 2>&1 || ! ls -d libpng1.6-*/ >/dev/null 2>&1; then
    step "apt-get source zlib libpng1.6"
    rm -rf "${SRC:?}"/*
    # "/bookworm" takes the stable suite's version, so a deb-src entry for the
    # security archive (whose source files may be unreachable) is never chosen.
    run apt-get "${APT_OPTS[@]}" source zlib/bookworm libpng1.6/bookworm ||
        die "apt-get source zlib libpng1.6 failed"
fi
zdirs=("$SRC"/zlib-*/) pdirs=("$SRC"/libpng1.6-*/)
ZSRC=${zdirs[0]%/}
PSRC=${pdirs[0]%/}
[[ -f "$ZSRC/zlib.h" ]] || die "unpacked zlib source not found under $SRC"
[[ -f "$PSRC/png.h" ]] || die "unpacked libpng source not found under $SRC"

mkdir -p "$PREFIX/include" "$PREFIX/lib"

# zlib: its configure knows MinGW from CHOST; --static builds no DLL, and only
# the library target is made, so no test programs are linked.
step "zlib: $ZSRC"
ZBUILD=$WORK/zlib-build
rm -rf "$ZBUILD"
cp -a "$ZSRC" "$ZBUILD"
cd "$ZBUILD"
run env CHOST="$HOST" CC="$XM_CC" AR="$AR" RANLIB="$RANLIB" CFLAGS="-O2" \
    ./configure --static --prefix="$PREFIX" || die "zlib configure failed"
run make -j"$JOBS" libz.a || die "zlib build failed"
cp libz.a "$PREFIX/lib/libz.a"
cp zlib.h zconf.h "$PREFIX/include/"

# libpng: autotools cross build against the zlib above, static only. Its
# "all" target also links the test programs and its install also installs
# pngfix, so only the library is built and its files are copied by hand.
step "libpng: $PSRC"
PBUILD=$WORK/libpng-build
rm -rf "$PBUILD"
mkdir -p "$PBUILD"
cd "$PBUILD"
run "$PSRC/configure" --host="$HOST" --prefix="$PREFIX" \
    --enable-static --disable-shared \
    CC="$XM_CC" AR="$AR" RANLIB="$RANLIB" \
    CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" CFLAGS="-O2" ||
    die "libpng configure failed"
run make -j"$JOBS" libpng16.la || die "libpng build failed"
cp .libs/libpng16.a "$PREFIX/lib/libpng16.a"
cp .libs/libpng16.a "$PREFIX/lib/libpng.a"
cp "$PSRC/png.h" "$PSRC/pngconf.h" pnglibconf.h "$PREFIX/include/"

have_all || die "build finished but $PREFIX lacks some of the expected headers/libraries"
step "done"
