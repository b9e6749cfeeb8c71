#!/usr/bin/env bash
# Every DLL that a program or plugin of the Windows package imports is either in the
# package or one of Windows' own (those Wine implements stand for them), so the
# program starts on a PC that has nothing else installed.
set -euo pipefail
zip=$1
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unzip -q "$zip" -d "$tmp"
ours=$(find "$tmp" -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z' | sort -u)
missing=0
checked=0
while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    while read -r dll; do
        lower=$(tr 'A-Z' 'a-z' <<<"$dll")
        grep -qx "$lower" <<<"$ours" && continue
        [ -e "$system/$lower" ] && continue
        case "$lower" in api-ms-win-*|ext-ms-*) continue ;; esac
        echo "${file#$tmp/} needs $dll, which is neither in the package nor Windows' own" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$tmp" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ $missing = 0 ] || exit 1
echo "$checked programs and DLLs: every import found"
