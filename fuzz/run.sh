#!/bin/sh
# Builds the fuzz target with clang and runs it.
#   fuzz/run.sh [seconds] [more libFuzzer options]
# Seconds default to 600. New inputs go to build-fuzz/corpus; the committed
# seeds in fuzz/corpus are only read. A finding is written to build-fuzz/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build-fuzz"
seconds=${1:-600}
[ $# -gt 0 ] && shift

CXX=${CXX:-clang++} cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target month_file_fuzzer
mkdir -p "$build/corpus"
cd "$build"
exec ./month_file_fuzzer -max_total_time="$seconds" -jobs=1 -workers=1 \
  -artifact_prefix="$build/" "$@" corpus "$here/corpus"
