#!/usr/bin/env bash
# Checks that every tracked C++ source follows .clang-format; with --fix, formats them.
#
# Generated files are left out: they follow their generator (scripts/gen-*.py), which is
# checked instead. clang-format 14 is the pinned version (Debian 12's), since another
# version may lay out the same code differently.
#
#   scripts/check-format.sh          # fails and lists the files that differ
#   scripts/check-format.sh --fix    # rewrites them in place
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

formatter="${CLANG_FORMAT:-clang-format-14}"
command -v "$formatter" >/dev/null || { echo "check-format: $formatter not found" >&2; exit 2; }
[ -f .clang-format ] || { echo "check-format: no .clang-format" >&2; exit 2; }

generated='^core/text/FoldingTables\.cpp$'
mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' | grep -Ev "$generated")

if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" -i
  exit 0
fi
# Each batch prints the names of its differing files in one short write, so that batches
# running side by side do not mix their lines.
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 25 -P "$(nproc)" sh -c '"$0" --dry-run --Werror "$@" 2>&1 >/dev/null |
    grep -oE "^[^ :]+:[0-9]+:[0-9]+: error" | cut -d: -f1 | sort -u' "$formatter" |
  sort -u)
if ((${#differing[@]})); then
  printf 'check-format: not formatted: %s\n' "${differing[@]}"
  echo "check-format: ${#differing[@]} file(s) differ from .clang-format; run scripts/check-format.sh --fix" >&2
  exit 1
fi
