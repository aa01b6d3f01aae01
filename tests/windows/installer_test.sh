#!/usr/bin/env bash
# The installer in a fresh Wine prefix, as a user without administrator rights gets it:
# `kelmira-VERSION-setup.exe /S` installs silently into %LOCALAPPDATA%\Programs\Kelmira with
# a Start-menu entry and an entry among the installed programs (the user's registry); the
# installed kelmira.exe answers a command and opens its window on Xvfb; then the uninstaller
# (/S) takes it all away, and the prefix's drive C and the user's registry hold nothing of
# Kelmira, the settings the window wrote included.
#   tests/windows/installer_test.sh SETUP.exe VERSION
set -euo pipefail
setup=$(readlink -f "${1:?usage: installer_test.sh SETUP.exe VERSION}")
version=${2:?usage: installer_test.sh SETUP.exe VERSION}
source "$(dirname "$0")/../../scripts/wine.sh"

scratch=$(mktemp -d /tmp/kelmira-installer-test.XXXXXX)
trap 'wine_stop; rm -rf "$scratch"' EXIT
started=$SECONDS
step() { printf 'installer under Wine [%3ds] %s\n' $((SECONDS - started)) "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

xvfb_start "$scratch" 1920x1080
wine_start "$scratch/prefix" fonts
prefix=$WINEPREFIX
user=$(ls "$prefix/drive_c/users" | grep -v '^Public$' | head -n 1)
home=$prefix/drive_c/users/$user
installed=$home/AppData/Local/Programs/Kelmira
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelmira.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelmira'
# drive C's files but Wine's own folder, and the user's registry without its timestamps
snapshot() {
  find "$prefix/drive_c" -path "$prefix/drive_c/windows" -prune -o -printf '%P\t%y\n' | LC_ALL=C sort
}
registry() { grep -i 'kelmira' "$prefix/user.reg" || true; }
snapshot >"$scratch/before"
step "fresh prefix"

timeout -k 10 300 "$wine" "$setup" /S </dev/null >"$scratch/setup.log" 2>&1 || fail "setup /S: status $?"
wine_wait 300 || fail "the installer did not end"
[ -f "$installed/kelmira.exe" ] || fail "no kelmira.exe in $installed"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$shortcut" ] || fail "no Start-menu entry ($shortcut)"
"$wine" reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -q "$version" ||
  fail "no entry of version $version under $key"
step "installed into AppData/Local/Programs/Kelmira"

# the installed program: a command, then the window
answer=$("$wine" "$installed/kelmira.exe" goal 10 5:00 </dev/null 2>&1 | tr -d '\r' | head -n 1)
[[ $answer == "10Km LAP 00:05:00/1Km ゴール 00:50:00"* ]] || fail "kelmira.exe goal 10 5:00 printed: $answer"
"$wine" "$installed/kelmira.exe" >"$scratch/kelmira.log" 2>&1 &
until_found 120 xdotool search --onlyvisible --name '^Kelmira$' || fail "the installed program's window did not map"
step "the installed program answers and opens its window"
# ends the window as Windows does at log-off (WM_CLOSE), so that it writes its settings
"$wine" taskkill /im kelmira.exe >/dev/null 2>&1 || true
until_found 60 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Kelmira\$')\" ] && echo gone" ||
  "$wineserver" -k
wine_wait 60 || true

timeout -k 10 300 "$wine" "$installed/uninstall.exe" /S </dev/null >"$scratch/uninstall.log" 2>&1 ||
  fail "uninstall.exe /S: status $?"
# the uninstaller goes on in a copy of itself after its first process returns
wine_wait 300 || fail "the uninstaller did not end"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
[ -z "$(registry)" ] || fail "left in the registry: $(registry)"
# The uninstaller's copy of itself in %TEMP% is, as NSIS does it, deleted at the next
# start of Windows: Wine's own restart of the prefix
timeout -k 10 120 "$wine" wineboot --restart </dev/null >/dev/null 2>&1 || true
wine_wait 120 || true
snapshot >"$scratch/after"
# what NSIS itself leaves: that copy's folder, empty (Wine's restart deletes the file but not
# the folder it asked to delete after it)
left=$(comm -13 "$scratch/before" "$scratch/after" | grep -v '^users/[^/]*/Temp/~nsu[0-9]*\.tmp	d$' || true)
[ -z "$left" ] || fail "left on drive C: $left"
step "uninstalled: nothing left"
echo "installer under Wine: passed"
