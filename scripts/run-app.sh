#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. The first time,
# the sample staff list, type list and month are placed beside the program;
# files already there are never replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh cmake g++ libgtest-dev qt6-base-dev qt6-translations-l10n \
  fonts-ipafont-gothic
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target rotab
program_dir=build/shell/qt
if [ ! -e "$program_dir/list1.txt" ] && [ ! -e "$program_dir/list2.txt" ]; then
  for file in list1.txt list2.txt smpl.dat; do
    [ -e "$program_dir/$file" ] || cp sample/"$file" "$program_dir/$file"
  done
fi
exec "$program_dir/rotab"
