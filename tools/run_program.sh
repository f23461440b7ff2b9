#!/bin/bash
# Builds build/xiaomian and runs it on the desktop when $DISPLAY works. Without one, shows it on a private Xvfb
# instead: waits for its window, saves a screenshot to build/screenshot.png, then ends it with Esc.
# Needs xdpyinfo (x11-utils); without a display also Xvfb (xvfb), xdotool and import (imagemagick).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program="$root/build/xiaomian"
screenshot="$root/build/screenshot.png"
# Install what is missing and build, quietly, so the program runs from a fresh checkout.
bash "$root/tools/install_packages.sh" run
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target xiaomian >/dev/null

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi

server=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $server ]] && kill "$server" 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
exec {numbers}<> <(:)
Xvfb -displayfd "$numbers" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
server=$!
read -r -t 10 -u "$numbers" number || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

"$program" &
program_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'www\.example\.com' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" || true; echo "the program ended before its window showed" >&2; exit 1; }
    sleep 0.05
done
[[ -n $window ]] || { echo "no window within 5 s" >&2; exit 1; }
sleep 0.3  # its first paint
import -window root "$screenshot"
echo "screenshot: $screenshot"
xdotool key Escape
status=0
wait "$program_pid" || status=$?
program_pid=""
echo "the program ended with exit code $status"
exit "$status"
