#!/usr/bin/env bash
# Installs what is missing, builds (a warning is an error), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
# Each test's own time-out (the end-to-end ones have theirs) guards against a hang; the tests write
# their temporary files in a folder of the build's own, and the last test fails if any is left there.
# A failure does not stop the sanitizer step below: its result is wanted all the same.
statut=0
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300) || statut=$?

# The readers' fuzz tests again under the address and undefined-behaviour sanitizers: the game and
# the platform only, without Qt, and only the test program they live in.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_WITH_QT=OFF \
  -DORVANE_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target orvane_fuzz_tests
(cd build-asan && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$(nproc)" --timeout 300 -R Fuzz) || statut=$?
exit "$statut"
