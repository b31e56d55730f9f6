#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every
# test: the unit tests, the end-to-end tests, the Debian package built from
# that build, installed and used, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run.
# Exits non-zero on any failure.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh scripts/packages-tests.txt scripts/packages-desktop.txt \
  scripts/packages-package.txt scripts/packages-wayland.txt scripts/packages-ibus.txt \
  scripts/packages-wayland-desktop.txt scripts/packages-ibus-desktop.txt \
  scripts/packages-gnome-desktop.txt || exit 1
mkdir -p build

passed=0
failed=0
note() { printf '\n=== %s ===\n' "$*"; }
count() {  # count LOGFILE: adds ctest's totals to the running sums
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
  if [[ -z "$line" ]]; then
    failed=$((failed + 1))
    return
  fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}
run_ctest() {  # run_ctest BUILDDIR LABEL
  local log="$1/ctest.log"
  note "$2"
  ctest --test-dir "$1" --output-on-failure -j 2 2>&1 | tee "$log"
  count "$log"
}

note "formatting"
if git ls-files --error-unmatch CMakeLists.txt >/dev/null 2>&1; then
  sources=$(git ls-files '*.cpp' '*.h')
else
  sources=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# shellcheck disable=SC2086
if clang-format --dry-run -Werror $sources; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

note "build"
if bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWL_WERROR=ON; then
  run_ctest build "unit and end-to-end tests"
  # The same build packed, installed with dpkg, used, and removed again.
  note "the Debian package, installed"
  if bash scripts/package.sh build &&
    bash tests/e2e/installed_package.sh "$(ls build/wordloom_*.deb)" build/tests; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
else
  failed=$((failed + 1))
fi

note "build with AddressSanitizer and UndefinedBehaviorSanitizer"
if bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DWL_SANITIZE=ON -DWL_WERROR=ON; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest build/asan "unit tests under sanitizers"
else
  failed=$((failed + 1))
fi

note "fuzzing"
if CC=clang CXX=clang++ bash scripts/build.sh build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWL_FUZZ=ON -DWL_WERROR=ON; then
  while read -r result; do
    case "$result" in
      passed) passed=$((passed + 1)) ;;
      *) failed=$((failed + 1)) ;;
    esac
  done < <(bash scripts/fuzz.sh build/fuzz "${WL_FUZZ_SECONDS:-60}")
else
  failed=$((failed + 1))
fi

echo
echo "$passed passed, $failed failed"
((failed == 0))
