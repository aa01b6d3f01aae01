#!/usr/bin/env bash
# The Debian package in a fresh Debian 12 root, as a user gets it: `apt install
# ./kelmira_*.deb`, then kelmira started under Xvfb until its window maps, then `apt remove
# kelmira` and a check that nothing of it is left; last, `apt autoremove --purge` of what
# came in with it, and a check that the root holds the same files as before the install.
#   tests/package/fresh_root_test.sh <build folder | kelmira_*.deb>
# A build folder is packed with cpack first. Needs root (through sudo otherwise), debootstrap,
# Xvfb, xdotool and Debian's archive (debootstrap's default mirror, or KELMIRA_DEBIAN_MIRROR);
# takes a minute and a half on an idle machine, most of it debootstrap, up to five on a busy one.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec sudo -- env KELMIRA_DEBIAN_MIRROR="${KELMIRA_DEBIAN_MIRROR:-}" "$0" "$@"
fi
mirror=(${KELMIRA_DEBIAN_MIRROR:+"$KELMIRA_DEBIAN_MIRROR"})
# Every mount is made in a mount namespace of the test's own, so none outlives the test
# however it ends. The root is built in a tmpfs there: it goes with the namespace too, and
# the trap below deletes nothing, it only unmounts.
if [ -z "${KELMIRA_FRESH_ROOT_NAMESPACE:-}" ]; then
  KELMIRA_FRESH_ROOT_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi

target=${1:?usage: fresh_root_test.sh <build folder | kelmira_*.deb>}
scratch=$(mktemp -d)
mount -t tmpfs -o size=4g,mode=700 kelmira-fresh-root "$scratch"
root=$scratch/root
xvfb='' app=''
started=$SECONDS
step() { printf 'fresh root [%3ds] %s\n' $((SECONDS - started)) "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
# shows a log of the step that failed
failed_in() { tail -n 30 "$1" >&2; fail "$2"; }

# mount points at or under a folder, deepest first
mounts() {
  awk -v d="$1" '$5 == d || index($5, d "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
unmount() {
  local process mount
  # anything still running inside the root was started by this test
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" != "$root" ] || kill -9 "${process#/proc/}" || true
  done
  for mount in $(mounts "$1"); do umount "$mount" 2>/dev/null || umount -l "$mount"; done
}
cleanup() {
  local status=$?
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  unmount "$scratch"
  rmdir "$scratch" || status=1
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -d "$target" ]; then
  cpack -G DEB -B "$scratch/out" --config "$target/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
    failed_in "$scratch/cpack.log" "cpack failed"
  set -- "$scratch"/out/kelmira_*.deb
  deb=$1
else
  deb=$target
fi
[ -f "$deb" ] || fail "no package $deb"
step "package $(basename "$deb")"

# minbase: the essential packages and apt, nothing that Kelmira might need by chance.
# The archive may fail a download now and then: three tries.
for try in 1 2 3; do
  debootstrap --variant=minbase bookworm "$root" "${mirror[@]}" \
    >"$scratch/debootstrap.log" 2>&1 && break
  [ "$try" -lt 3 ] || failed_in "$scratch/debootstrap.log" "debootstrap failed three times"
  unmount "$root"
  rm -rf --one-file-system "$root"
  sleep 10
done
echo 'Acquire::Retries "3";' >"$root/etc/apt/apt.conf.d/80retries"
# what a running system has mounted, and apt and dpkg use: /proc, and ptys for apt's log
mount -t proc proc "$root/proc"
mount -t devpts -o newinstance,gid=5,mode=620,ptmxmode=666 devpts "$root/dev/pts"
step "Debian 12 minbase root made with debootstrap"

in_root() {
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    chroot "$root" "$@"
}
# apt in the root; a warning or error fails the test as much as a failed command does
apt_in_root() { # what command...
  local what=$1 log=$scratch/$1.log
  shift
  in_root "$@" >"$log" 2>&1 || failed_in "$log" "$what failed"
  ! grep -E '^(W|E): |dpkg: (warning|error)' "$log" >&2 || fail "$what warned"
}
apt_in_root update apt-get update

# The files of the root, less the logs, caches and bookkeeping of apt and debconf, which
# change with every run of them, and what changes with every program run.
files() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run \
     -o -path ./tmp -o -path ./var/tmp -o -path ./var/log -o -path ./var/cache/apt \
     -o -path ./var/cache/debconf -o -path ./var/lib/apt/lists \
     -o -path ./var/lib/apt/extended_states \) -prune -o -print) | LC_ALL=C sort
}
packages() {
  in_root dpkg-query -W -f '${Package} ${Version} ${db:Status-Abbrev}\n' | LC_ALL=C sort
}
files >"$scratch/files.before"
packages >"$scratch/packages.before"

# --no-install-recommends: the Depends alone must be enough to run it.
cp "$deb" "$root/tmp/"
apt_in_root install sh -c "cd /tmp && apt install -y --no-install-recommends ./$(basename "$deb")"
[ "$(in_root dpkg-query -W -f '${Status}' kelmira)" = "install ok installed" ] ||
  fail "kelmira is not installed"
in_root dpkg -L kelmira >"$scratch/kelmira.files"
[ -x "$root/usr/bin/kelmira" ] || fail "no /usr/bin/kelmira"
step "apt install: $(grep -E '^[0-9]+ upgraded' "$scratch/install.log")"

# The X server runs outside the root, on an abstract socket only: such a socket has no file,
# and a chroot shares it with the host, so no folder of the host is bound into the root.
Xvfb -displayfd 3 -nolisten tcp -nolisten unix -noreset -screen 0 1024x768x24 \
  3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.05
done
[ -s "$scratch/display" ] || failed_in "$scratch/xvfb.log" "Xvfb did not start"
display=:$(head -n1 "$scratch/display")

# kelmira as a user starts it, found through PATH, but as nobody with a home in /tmp, so
# whatever it writes at run time stays out of the comparison of the files.
in_root sh -c 'mkdir -m 700 /tmp/home && chown nobody:nogroup /tmp/home'
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin chroot --userspec=nobody:nogroup "$root" \
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home \
  LANG=C.UTF-8 DISPLAY="$display" kelmira >"$scratch/kelmira.log" 2>&1 &
app=$!
launched=$SECONDS
window=''
log=$scratch/kelmira.log
while [ -z "$window" ]; do
  kill -0 "$app" 2>/dev/null || failed_in "$log" "kelmira ended before its window mapped"
  [ $((SECONDS - launched)) -lt 60 ] || failed_in "$log" "no Kelmira window mapped in 60 s"
  sleep 0.2
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Kelmira$' 2>/dev/null) || true
done
window=$(head -n1 <<<"$window")
# chroot and env exec, so the window's process is the one started here; still there a second later
[ "$(DISPLAY=$display xdotool getwindowpid "$window")" = "$app" ] ||
  fail "the Kelmira window is another program's"
mapped=$(DISPLAY=$display xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
sleep 1
kill -0 "$app" 2>/dev/null || failed_in "$log" "kelmira ended after its window mapped"
kill "$app"
wait "$app" 2>/dev/null || true
app=
step "kelmira mapped its window, $mapped, and ran on"
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=

apt_in_root remove apt remove -y kelmira
# no conffiles, so nothing of it stays behind, not even the "rc" state
state=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' kelmira 2>/dev/null) || true
[[ -z $state || $state == un* ]] || fail "kelmira is still known to dpkg as '$state'"
while read -r path; do
  [ -d "$root$path" ] || [ ! -e "$root$path" ] || fail "apt remove left $path"
done <"$scratch/kelmira.files"
files >"$scratch/files.removed"
left=$(grep -i kelmira "$scratch/files.removed") && fail "apt remove left these files: $left"
step "apt remove: kelmira gone"

apt_in_root autoremove apt-get autoremove --purge -y
packages >"$scratch/packages.after"
diff -u "$scratch/packages.before" "$scratch/packages.after" >&2 ||
  fail "the packages of the root are not those before the install"
files >"$scratch/files.after"
diff -u "$scratch/files.before" "$scratch/files.after" >&2 ||
  fail "the files of the root are not those before the install"
step "apt autoremove --purge: the root has the packages and files it had before the install"
