#!/usr/bin/env bash
# Installs the Debian packages of the given lists that are missing. Needs root (or sudo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
norec=()
for list in "$@"; do
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      if [[ "$list" == *test* ]]; then norec+=("$pkg"); else missing+=("$pkg"); fi
    fi
  done < "$here/$list"
done
[[ ${#missing[@]} -eq 0 && ${#norec[@]} -eq 0 ]] && exit 0
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
[[ ${#missing[@]} -gt 0 ]] && $sudo apt-get install -y -q "${missing[@]}"
[[ ${#norec[@]} -gt 0 ]] && $sudo apt-get install -y -q --no-install-recommends "${norec[@]}"
exit 0
