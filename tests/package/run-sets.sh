#!/usr/bin/env bash
# tools/setup's sets for tools/run (--run, --run-linux) hold what tools/run builds and runs with:
# each command, pkg-config module, Python module and font face below, as this machine has it
# (tools/test installs the full set), comes from a package of the set or from one that every
# Debian has (Essential, or of priority required). Each set is also part of the full one.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
command -v dpkg-query >/dev/null || {
  echo "SKIP: no dpkg here"
  exit 77
}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

declare -A base=()
while read -r name essential priority; do
  [[ $essential == yes || $priority == required ]] && base[$name]=1
done < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n')

# The packages that hold FILE, one a line (dpkg knows a merged /usr's files by either path).
owners_of() { # FILE
  local path real
  real=$(realpath "$1")
  for path in "$1" "$real" "${real/#\/usr\/bin\//\/bin\/}" "${real/#\/usr\/lib\//\/lib\/}"; do
    dpkg-query -S "$path" 2>/dev/null | sed -n '1{s/: \/.*//; s/, /\n/g; p}' | sed 's/:.*//' && return 0
  done
  return 1
}

# Fails unless WHAT (found at FILE) comes from a package of the set SET (a name) or a base one.
check() { # SET FILE WHAT
  local set=$1 file=$2 what=$3 owner found=''
  [[ -n $file && -e $file ]] || {
    fail "$what is not on this machine (tools/setup installs the full set)"
    return
  }
  while read -r owner; do
    [[ -n ${in_set[$owner]:-} || -n ${base[$owner]:-} ]] && found=1
  done < <(owners_of "$file" || true)
  [[ -n $found ]] || fail "$what ($file, of $(owners_of "$file" | paste -sd, || echo 'no package')) is not in tools/setup $set"
}

# The installed packages that apt brings with NAMES..., these included: what they depend on or
# recommend (apt installs both), through any alternative or virtual package that is installed.
with_dependencies() { # NAMES...
  dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}|${Depends}, ${Pre-Depends}, ${Recommends}\n' |
    awk -F'|' -v wanted="$*" '
      function names(list, out,   n, i, parts) {
        gsub(/\([^)]*\)|:[a-z0-9]+|\[[^]]*\]| /, "", list)
        n = split(list, parts, /[,|]/)
        for (i = 1; i <= n; i++) if (parts[i] != "") out[parts[i]] = 1
      }
      $1 ~ /^ii/ {
        installed[$2] = 1; needs[$2] = $4
        split("", p); names($3, p); for (v in p) providers[v] = providers[v] " " $2
      }
      END {
        n = split(wanted, queue, " ")
        for (i = 1; i <= n; i++) { sub(/:.*/, "", queue[i]); seen[queue[i]] = 1 }
        for (i = 1; i <= n; i++) {
          name = queue[i]
          if (!(name in installed)) {
            m = split(providers[name], via, " ")
            for (j = 1; j <= m; j++) if (!(via[j] in seen)) { seen[via[j]] = 1; queue[++n] = via[j] }
            continue
          }
          print name
          split("", d); names(needs[name], d)
          for (dep in d) if (!(dep in seen)) { seen[dep] = 1; queue[++n] = dep }
        }
      }'
}

mapfile -t full < <("$top/tools/setup" --list)
for set in --run --run-linux; do
  mapfile -t named < <("$top/tools/setup" --list "$set")
  for name in "${named[@]}"; do
    [[ " ${full[*]} " == *" $name "* ]] || fail "$name of tools/setup $set is not in the full set"
  done
  declare -A in_set=()
  while read -r name; do
    in_set[$name]=1
  done < <(with_dependencies "${named[@]}")

  # The build: cmake and make; python3 deflates the artwork.
  commands=(cmake make /usr/bin/python3)
  # tools/run's virtual screen and window manager, which its helpers wait for.
  commands+=(Xvfb openbox xdotool xprop xdpyinfo setsid)
  if [[ $set == --run ]]; then
    # MinGW-w64's 32-bit compilers and resource compiler (cmake/mingw-i686.cmake), and Wine.
    commands+=(i686-w64-mingw32-gcc-win32 i686-w64-mingw32-g++-win32 i686-w64-mingw32-windres)
    commands+=(wine wineboot wineserver)
    faces=("Liberation Sans")
  else
    # The compiler, and the private buses with their stand-in logind (tests/dbus).
    commands+=(g++ pkg-config dbus-daemon dbus-send)
    for module in x11 xext xft fontconfig libsystemd; do
      check "$set" "$(pkg-config --path "$module" 2>/dev/null || true)" "pkg-config's $module"
    done
    for module in PIL dbusmock; do
      check "$set" "$(/usr/bin/python3 -c "import $module; print($module.__file__)" 2>/dev/null || true)" \
        "Python's $module"
    done
    faces=("DejaVu Sans" "Liberation Sans")
  fi
  for command in "${commands[@]}"; do
    check "$set" "$(command -v "$command" || true)" "the command $command"
  done
  for face in "${faces[@]}"; do
    file=$(fc-match -f '%{file}' "$face:style=Regular" 2>/dev/null || true)
    [[ $(fc-match -f '%{family}' "$face" 2>/dev/null) == *"$face"* ]] || file=''
    check "$set" "$file" "the face $face"
  done
  unset in_set
done

((failures == 0)) || exit 1
echo "tools/setup --run and --run-linux hold what tools/run uses"
