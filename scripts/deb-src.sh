# Sourced by the scripts that build a Windows library from Debian's own source package:
#   deb_src_ready PACKAGE[=VERSION]
# makes apt find the source package, adding a deb-src entry of its own beside the system's
# sources (from the archive the binary packages come from) when there is none, once.
deb_src_ready() {
  local sudo=() src_list=/etc/apt/sources.list.d/kelmira-deb-src.sources
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  apt-get source --print-uris "$1" >/dev/null 2>&1 && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$src_list" >/dev/null
  else
    # the one-line form: each deb line again as deb-src
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${sudo[@]}" tee "${src_list%.sources}.list" >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
}
