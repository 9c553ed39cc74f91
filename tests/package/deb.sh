#!/usr/bin/env bash
# The Debian package of the Linux program, as tools/package makes it: installed with dpkg into a
# throw-away root (never into this system), then its files, its control fields and lintian's
# verdict; last, packed again from the same build, it must come out the same.
#   deb.sh PACKAGE_DIR VERSION LINUX_BUILD_DIR MAIN_ICON
set -euo pipefail

package_dir=$1 version=$2 linux_build=$3 main_icon=$4
arch=$(dpkg --print-architecture)
deb=$package_dir/quiletta_${version}_$arch.deb
[[ -f $deb ]] || {
  echo "FAIL: $deb is missing: make it with tools/package (tools/test does)" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# dpkg as root, or under fakeroot, which it takes for root; --root makes every path, its database
# included, one inside the throw-away root.
root=$work/root
[[ $root == /?* ]] || exit 1
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# dpkg runs ldconfig and start-stop-daemon, which live in /usr/sbin and /sbin, off a user's PATH.
as_root() {
  if ((EUID == 0)); then "$@"; else PATH=$PATH:/usr/sbin:/sbin fakeroot "$@"; fi
}
# The libraries it depends on are not in that root.
as_root dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  {
    cat "$work/dpkg.log" >&2
    echo "FAIL: dpkg could not install $deb" >&2
    exit 1
  }
field() { # NAME
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f="\${$1}" quiletta
}

# ---- the control fields
[[ $(field Status) == "install ok installed" ]] || fail "not installed: $(field Status)"
for expected in "Version=$version" "Architecture=$arch" Section=utils Priority=optional; do
  name=${expected%%=*}
  [[ $(field "$name") == "${expected#*=}" ]] ||
    fail "$name is '$(field "$name")', not '${expected#*=}'"
done
[[ $(field Maintainer) == *?"<"*@*">" ]] ||
  fail "no maintainer with an address: '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no description"
# The libraries the program is linked with, as dpkg-shlibdeps names their packages.
depends=$(field Depends)
depended=$(sed -E 's/ *\([^)]*\)//g; s/ //g' <<<"$depends" | tr ',|' '\n')
for library in libc6 libstdc++6 libx11-6 libxext6 libxft2; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
[[ $(field Recommends) == "xdg-utils, fonts-liberation, fonts-dejavu-core" ]] ||
  fail "Recommends is '$(field Recommends)', not xdg-utils and the two font families"

# ---- the files
while read -r path; do
  [[ $path == /usr || $path == /usr/* || $path == /. ]] || fail "a file outside /usr: $path"
done < <(dpkg-query --admindir="$root/var/lib/dpkg" -L quiletta)
while read -r mode owner _; do
  [[ $owner == root/root ]] || fail "an entry owned by $owner"
  [[ ${mode:5:1}${mode:8:1} == -- ]] || fail "an entry writable by others than its owner: $mode"
done < <(dpkg-deb -c "$deb")

program=$root/usr/bin/quiletta
[[ -f $program && -x $program ]] || fail "no executable /usr/bin/quiletta"
[[ $(head -c4 "$program" | od -An -c | tr -d ' ') == 177ELF ]] ||
  fail "/usr/bin/quiletta is no ELF file"
# ---- hardening: built with Debian's flags (hardening.sh)
bash "$(dirname "$0")/hardening.sh" "$program" || fail "/usr/bin/quiletta lacks hardening"
# ---- end of hardening

entry=$root/usr/share/applications/quiletta.desktop
if [[ ! -f $entry ]]; then
  fail "no desktop entry"
else
  for line in Type=Application Name=Quiletta Exec=quiletta Icon=quiletta Terminal=false \
    Categories=Utility\; StartupWMClass=Quiletta; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
  done
  grep -q '^Comment=.' "$entry" || fail "the desktop entry has no comment"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >&2 || fail "desktop-file-validate rejects the desktop entry"
  fi
fi

# One PNG in the hicolor theme for each picture of the icon file, at its size, and no other.
mapfile -t expected_sizes < <(identify -format '%wx%h\n' "$main_icon" | sort -u)
mapfile -t installed_sizes < <(find "$root/usr/share/icons/hicolor" -mindepth 1 -maxdepth 1 \
  -printf '%f\n' | sort)
[[ ${installed_sizes[*]} == "${expected_sizes[*]}" ]] ||
  fail "icon sizes '${installed_sizes[*]}', the icon file's being '${expected_sizes[*]}'"
for size in "${expected_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/$size/apps/quiletta.png
  if [[ ! -f $png ]]; then
    fail "no icon $size/apps/quiletta.png"
    continue
  fi
  [[ $(identify -format '%m %wx%h' "$png") == "PNG $size" ]] ||
    fail "$size/apps/quiletta.png is $(identify -format '%m %wx%h' "$png")"
  # A time in a PNG (tIME, or a date in tEXt) would make each build's differ.
  ! grep -qa -e tIME -e tEXt -e zTXt -e iTXt "$png" ||
    fail "$size/apps/quiletta.png carries text or a time"
done

doc=$root/usr/share/doc/quiletta
[[ -s $doc/copyright ]] || fail "no copyright file"
for gzipped in "$doc/changelog.gz" "$root/usr/share/man/man1/quiletta.1.gz"; do
  if [[ ! -f $gzipped ]] || ! gzip -t "$gzipped"; then
    fail "no good ${gzipped#"$root"}"
    continue
  fi
  # Flags (no file name) and the time, zero in both, so that each build's is the same.
  [[ $(od -An -tx1 -j3 -N5 "$gzipped" | tr -d ' ') == 0000000000 ]] ||
    fail "${gzipped#"$root"} carries a name or a time"
done
zcat "$doc/changelog.gz" 2>/dev/null | head -1 | grep -qF "quiletta ($version)" ||
  fail "the changelog does not start with version $version"

# ---- lintian, where it is installed: no errors and no warnings. Its notes (I:) pass, the one it
# gives now being binary-has-unneeded-section .comment, from the small build's flags.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian finds errors or warnings"
  }
fi

# ---- packed again from the same build: the same files, times and control.
(cd "$linux_build" &&
  cpack -B "$work/again" -D CPACK_OUTPUT_FILE_PREFIX="$work/again" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack could not pack the build in $linux_build again"
}
again=$work/again/$(basename "$deb")
if [[ -f $again ]]; then
  listing() { dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time; }
  diff <(listing "$deb") <(listing "$again") >&2 || fail "packed again, its files differ"
  diff <(dpkg-deb -I "$deb" control md5sums) <(dpkg-deb -I "$again" control md5sums) >&2 ||
    fail "packed again, its control differs"
else
  fail "cpack made no $again"
fi

((failures == 0)) || exit 1
echo "the package $deb installs and checks out"
