#!/usr/bin/env bash
# fuzz.sh BUILDDIR SECONDS: runs every fuzz target of the build for a share of
# SECONDS, seeded with the test fixtures. Prints "passed" or "failed" per target
# on standard output; the fuzzers' own output goes to standard error.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
seconds="$2"
mapfile -t targets < <(find "$dir/fuzz" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
((${#targets[@]} > 0)) || { echo failed; exit 0; }
share=$((seconds / ${#targets[@]}))
((share > 0)) || share=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name%_fuzz}"
  [[ -d "$seeds" ]] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  echo "fuzzing $name for ${share}s" >&2
  if "$target" -max_total_time="$share" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$dir/" "$corpus" >"$dir/$name.log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$dir/$name.log" >&2
    echo passed
  else
    tail -n 40 "$dir/$name.log" >&2
    echo failed
  fi
done
