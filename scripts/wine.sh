# Sourced by the scripts that run Windows programs under Wine: a private prefix, a private
# X display, and their ending.
#   wine_start PREFIX [fonts]   Wine in PREFIX (made the first time), debug output off, no
#                               Mono or Gecko installer, no menu entries in the home folder;
#                               a server that stays 5 s after the last process, so that runs
#                               in a row share it and wine_wait ends. With "fonts", the prefix gets
#                               the IPA Gothic fonts, standing for a Japanese Windows' own.
#   xvfb_start DIR [SIZE]       an Xvfb on a free display (DISPLAY set): scripts/xvfb.sh
#   wine_stop                   ends the prefix's processes and its server (saving its
#                               registry), and the Xvfb
#   until_found SECONDS CMD...  polls CMD until it succeeds with some output, kept in $found
# Sets $wine (the loader) and $wineserver.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine: no wine64 found" >&2; exit 1; }
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

wine_start() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  "$wineserver" -p5 </dev/null >/dev/null 2>&1
  # creates the prefix the first time (a few seconds), starts its services after that
  if ! timeout -k 10 300 "$wine" wineboot --init </dev/null >"$WINEPREFIX.wineboot.log" 2>&1; then
    cat "$WINEPREFIX.wineboot.log" >&2
    "$wineserver" -k </dev/null >/dev/null 2>&1 || true
    echo "wine: could not start Wine (prefix $WINEPREFIX)" >&2
    return 1
  fi
  if [ "${2:-}" = fonts ]; then
    cp /usr/share/fonts/opentype/ipafont-gothic/ipag*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # Japanese Windows' own UI fonts, which programs name (NSIS's Japanese pages ＭＳ Ｐゴシック),
    # answered by the IPA fonts of the same widths
    local name
    for name in "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic"; do
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /d IPAPGothic /f >/dev/null 2>&1
    done
    for name in "ＭＳ ゴシック" "MS Gothic"; do
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /d IPAGothic /f >/dev/null 2>&1
    done
  fi
}

# waits until every process of the prefix has ended (an uninstaller goes on after its
# first process returns) and the server with them, at most SECONDS
wine_wait() {
  timeout -k 5 "${1:-300}" "$wineserver" -w </dev/null >/dev/null 2>&1
}

until_found() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    if found=$("$@" 2>/dev/null) && [ -n "$found" ]; then return 0; fi
    sleep 0.2
  done
  return 1
}

wine_stop() {
  [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  xvfb_stop
}
