#!/usr/bin/env bash
# The layer check passes on the sources and fails on a copy in which a lower
# folder includes a higher one, or a new folder has no place in the order.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$root/scripts/check-layers" "$root/src" >/dev/null

fails() {
  local what=$1
  if "$root/scripts/check-layers" "$tmp/src" >/dev/null; then
    echo "not refused: $what"
    exit 1
  fi
}
for pair in "trade/FrmTrade.cpp:shell/FrmMain.h" "frames/RegisterList.cpp:registers/FrmBank.h" \
            "data/Money.cpp:controls/SpreadGrid.h" "invoices/x.cpp:metered/y.h"; do
  rm -rf "$tmp/src"
  cp -r "$root/src" "$tmp/src"
  file=${pair%%:*}
  mkdir -p "$tmp/src/$(dirname "$file")"
  echo "#include \"${pair#*:}\"" >>"$tmp/src/$file"
  fails "$pair"
done
rm -rf "$tmp/src"
cp -r "$root/src" "$tmp/src"
mkdir "$tmp/src/extras"
fails "a folder outside the order"
echo "layer check refuses upward includes"
