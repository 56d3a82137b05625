#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh cmake g++ libgtest-dev libbenchmark-dev qt6-base-dev \
  qt6-translations-l10n fonts-ipafont-gothic fonts-morisawa-bizud-gothic python3-xlrd glpk-utils xvfb \
  xauth xdotool x11-apps imagemagick libxtst-dev libxdamage-dev poppler-utils
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The same roster logic and platform tests, built for Windows and run under Wine.
bash scripts/windows-tests.sh build-win
