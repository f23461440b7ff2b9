#!/usr/bin/env bash
# Generates the given UTF-8 locales unless they exist already; run as root.
#   tools/generate_locales.sh zh_CN en_US
set -euo pipefail
for name in "$@"; do
  if locale -a | grep -qix "$name\.utf-\?8"; then
    continue
  fi
  echo "generate_locales.sh: generating $name.UTF-8"
  if grep -q "^# *$name.UTF-8 UTF-8" /etc/locale.gen; then
    sed -i "s/^# *$name.UTF-8 UTF-8/$name.UTF-8 UTF-8/" /etc/locale.gen
  elif ! grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen; then
    echo "$name.UTF-8 UTF-8" >> /etc/locale.gen
  fi
  locale-gen
done
