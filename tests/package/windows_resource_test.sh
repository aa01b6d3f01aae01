#!/usr/bin/env bash
# Compiles the Windows resource script with the MinGW resource compiler and checks what
# Explorer's Properties page would read from it.
#   windows_resource_test.sh <resources folder> <folder of the generated kelmira_version.h> <version>
set -euo pipefail
src=$1 generated=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host's preprocessor will do: only the resource compiler is cross.
windres=(x86_64-w64-mingw32-windres --preprocessor=cpp -I "$src" -I "$generated" "$src/kelmira.rc")
"${windres[@]}" -O coff -o "$scratch/kelmira.o"
sections=$(x86_64-w64-mingw32-objdump -h "$scratch/kelmira.o")
[[ $sections == *"file format pe-x86-64"*".rsrc"* ]] || fail "no x86-64 COFF resource object: $sections"

# The same resources as a .res file, whose layout is simple enough to look into as hex.
"${windres[@]}" -O res -o "$scratch/kelmira.res"
hex() { od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
res=" $(hex <"$scratch/kelmira.res") "
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | hex; }
contains() { # what bytes
  [[ $res == *"$2"* ]] || fail "the resources lack $1"
}
le16() { printf '%02x %02x' $(($1 & 255)) $(($1 >> 8)); }

IFS=. read -r major minor patch tweak <<<"$version"
numbers="$(le16 "$minor") $(le16 "$major") $(le16 "$tweak") $(le16 "$patch")"
contains "FILEVERSION and PRODUCTVERSION $version" " bd 04 ef fe 00 00 01 00 $numbers $numbers "
contains "the icon group 1" " ff ff 0e 00 ff ff 01 00 "
contains "the 32x32 16-colour icon" " 20 20 10 00 01 00 04 00 "
contains "Translation 0x0411, 1200" "$(utf16 Translation) 00 00 00 00 11 04 b0 04 "
# Japanese and © text only come out as these UTF-16 bytes when the compiler reads the
# UTF-8 script as UTF-8.
for text in 041104B0 "Kelmira ペース計算機" "Copyright ©" "$version"; do
  contains "the string '$text'" " $(utf16 "$text") "
done
