#!/usr/bin/env bash
# Fetches the Debian 12 source package of libpng, which the Windows build compiles for MinGW, into
# SOURCES (default /usr/local/src/xiaomian); run as root by install_packages.sh. Configuring the build
# only reads what this left there, so it needs neither root nor the network.
#
#   tools/win32/fetch_sources.sh [SOURCES]
set -euo pipefail

die() { echo "fetch_sources.sh: error: $*" >&2; exit 1; }

SOURCES=${1:-/usr/local/src/xiaomian}
if compgen -G "$SOURCES/libpng1.6-*/png.h" >/dev/null; then
    exit 0
fi
[[ $(id -u) -eq 0 ]] || die "run as root: it may add a deb-src entry and update the package lists"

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

# The source entry copies the mirror, suites, components and key of the enabled bookworm "deb" stanzas,
# so it points at exactly the mirror that works here. The security archive is left out: the mirror
# reachable here serves no source files for it.
add_deb_src() {
    local out=/etc/apt/sources.list.d/xiaomian-deb-src.sources f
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
        ' "$f"
    done >"$out.new"
    if [[ ! -s "$out.new" ]]; then
        rm -f "$out.new"
        out=/etc/apt/sources.list.d/xiaomian-deb-src.list
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            grep -E '^[[:space:]]*deb[[:space:]].*[[:space:]]bookworm[[:space:]]' |
            sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"$out.new" || true
    fi
    [[ -s "$out.new" ]] || { rm -f "$out.new"; die "no Debian bookworm 'deb' entry in /etc/apt to copy"; }
    chmod 644 "$out.new"
    mv "$out.new" "$out"
}

if ! have_deb_src; then
    add_deb_src
fi
source_known() { [[ $(apt-cache showsrc libpng1.6 2>/dev/null || true) == *"Package: libpng1.6"* ]]; }
if ! source_known; then
    apt-get "${APT_OPTS[@]}" update -qq || die "apt-get update failed"
    source_known || die "libpng1.6's source package is unknown to apt after apt-get update"
fi
mkdir -p "$SOURCES"
cd "$SOURCES"
# "/bookworm" takes the stable suite's version, never one from an unreachable security archive.
apt-get "${APT_OPTS[@]}" source -qq libpng1.6/bookworm || die "apt-get source libpng1.6 failed"
compgen -G "$SOURCES/libpng1.6-*/png.h" >/dev/null || die "no unpacked libpng source under $SOURCES"
