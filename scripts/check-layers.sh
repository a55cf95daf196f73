#!/usr/bin/env bash
# Fails when a product file includes a header of a higher layer, or test or tool code.
#
# The layers are the subsystem folders in the order the top-level CMakeLists.txt adds
# them: platform first, then the foreach list (core drawing transport net app ui ...).
# A folder may include its own headers and those of every folder before it. drawing and
# transport are peers: both sit on core, neither includes the other, and net uses both.
# tools/, fuzz/, bench/, testsupport/ and every tests/ folder are test and play
# infrastructure and may include anything; no product file includes them. Project headers
# are included with quotes and rooted at the source folder; <...> is for system headers
# (<net/if.h> is not our net/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The foreach list of subsystem folders, without tools/ (which is not a layer).
order="$(sed -n 's/^foreach(dir \(.*\))$/\1/p' CMakeLists.txt)"
if [ -z "$order" ]; then
  echo "check-layers: cannot find the subsystem order in CMakeLists.txt" >&2
  exit 2
fi
declare -A rank=([platform]=0)
next=1
for dir in $order; do
  [ "$dir" = tools ] && continue
  # Peers share a rank; a peer's include is caught by the equal-rank rule below.
  if [ "$dir" = transport ] && [ -n "${rank[drawing]:-}" ]; then
    rank[$dir]=${rank[drawing]}
    continue
  fi
  rank[$dir]=$next
  next=$((next + 1))
done
declare -A infrastructure=([tools]=1 [fuzz]=1 [bench]=1 [testsupport]=1)
# A layer may be a subfolder of another folder ("cosmetics/catalogue" below account/, the
# rest of cosmetics/ above it): a path belongs to the longest layer that prefixes it.
nested=()
for dir in $order; do
  case "$dir" in */*) nested+=("$dir") ;; esac
done
layer_of() {  # sets $layer without a subshell: it runs once per include
  local dir
  layer="${1%%/*}"
  for dir in "${nested[@]}"; do
    case "$1" in "$dir"/*) layer="$dir" ;; esac
  done
}

status=0
while IFS= read -r file; do
  layer_of "$file"
  from="$layer"
  [ -n "${rank[$from]:-}" ] || continue
  case "$file" in */tests/*) continue ;; esac
  while IFS=: read -r line target; do
    layer_of "$target"
    to="$layer"
    [ "$to" = "$from" ] && continue
    if [ -n "${infrastructure[$to]:-}" ] || [[ "$target" == */tests/* ]]; then
      echo "$file:$line: product code includes test or tool code: $target"
      status=1
    elif [ -n "${rank[$to]:-}" ] && [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "$file:$line: $from/ includes $target of the same or a higher layer ($to/)"
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.inc')

if [ "$status" -ne 0 ]; then
  echo "check-layers: a lower layer must not include a higher one; expose a hook instead" >&2
fi
exit "$status"
