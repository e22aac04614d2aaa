#!/usr/bin/env bash
# The fuzz build, as the README gives it, configures with clang: only the configure step,
# in a scratch folder. Skipped (77) where clang is not installed. A build folder that is
# itself configured with clang is that configuration already: its own build file is read.
#   fuzz-configure-test.sh <checkout> [<compiler id> <build folder>]
set -uo pipefail
root=${1:?usage: fuzz-configure-test.sh <checkout> [<compiler id> <build folder>]}
if [[ ${2:-} == Clang && -n ${3:-} ]]; then
  if ! grep -q "corvantis_fuzzers" "$3/tests/fuzz/Makefile" "$3/build.ninja" 2>/dev/null; then
    echo "FAILED: the clang build has no corvantis_fuzzers target" >&2
    exit 1
  fi
  echo "the fuzz build configures (this build folder is a clang one)"
  exit 0
fi
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "clang is not installed: the fuzz build is not tried"
  exit 77
fi
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
if ! CC=clang CXX=clang++ cmake -S "$root" -B "$t/build-fuzz" -DCORVANTIS_BENCHMARKS=OFF >"$t/out" 2>&1; then
  cat "$t/out" >&2
  echo "FAILED: the fuzz build does not configure" >&2
  exit 1
fi
if ! grep -q "corvantis_fuzzers" "$t/build-fuzz/tests/fuzz/Makefile" "$t/build-fuzz/build.ninja" 2>/dev/null; then
  echo "FAILED: the fuzz build has no corvantis_fuzzers target" >&2
  exit 1
fi
echo "the fuzz build configures"
