#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy (function size and complexity, bugprone, performance) over
# platform/, shell/, ui/ and web/, warnings as errors. Usage: tools/clang_tidy.sh [build folder], default
# build; the folder must have been configured (it holds compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
jobs=${CLANG_TIDY_JOBS:-$(nproc)}
# The files of the four folders the build compiles, generated ones left out.
files=$(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, sys
root = sys.argv[2] + "/"
names = {entry["file"] for entry in json.load(open(sys.argv[1]))}
mine = [n for n in names if n.startswith(root) and n[len(root):].split("/")[0] in ("platform", "shell", "ui", "web")]
print("\n".join(sorted(mine)))
PY
)
# GCC's warning options are unknown to clang; the build's own warnings are GCC's business.
echo "$files" | xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option
