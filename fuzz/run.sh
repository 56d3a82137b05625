#!/bin/sh
# Builds the fuzz targets with clang and runs each in turn.
#   fuzz/run.sh [seconds] [more libFuzzer options]
#   FUZZERS=profile_fuzzer fuzz/run.sh 600      # only some of them
# Seconds (for each target) default to 600. New inputs go to
# build-fuzz/corpus/<target>; the committed seeds in fuzz/corpus/<target> are
# only read. A finding is written to build-fuzz/<target>-crash-<hash>, the log
# of a run to build-fuzz/<target>.log.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build-fuzz"
seconds=${1:-600}
[ $# -gt 0 ] && shift
fuzzers=${FUZZERS:-month_file_fuzzer conditions_file_fuzzer profile_fuzzer}

CXX=${CXX:-clang++} cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086 # the list of targets is split on purpose
cmake --build "$build" -j2 --target $fuzzers
cd "$build"
for fuzzer in $fuzzers; do
  mkdir -p "corpus/$fuzzer"
  ./"$fuzzer" -max_total_time="$seconds" -jobs=1 -workers=1 \
    -artifact_prefix="$build/$fuzzer-" "$@" "corpus/$fuzzer" "$here/corpus/$fuzzer"
  mv fuzz-0.log "$fuzzer.log"
done
