#!/usr/bin/env bash
# Builds the .deb and the .tar.gz with CPack and checks them:
#   test-packages.sh <build folder> <app id> [program...]
# Both hold the program(s), the delivered files, the desktop entry and the
# icon; the .deb passes lintian without errors, every program in it passes
# hardening-check, and the same sources built afresh in two more folders
# make byte-identical .deb files.
set -euo pipefail
build=$1 app_id=$2
shift 2
programs=(cryva-answer-editor "$@")
sources=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
repro=$(mktemp -d)
trap 'rm -rf "$work" "$repro"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G "DEB;TGZ" -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb) || fail "no .deb made"
tgz=$(ls "$work"/*.tar.gz) || fail "no .tar.gz made"
echo "ok      made $(basename "$deb") and $(basename "$tgz")"

expected=(libexec/cryva-answer-editor/cx_groups libexec/cryva-answer-editor/CXGroups.com
          share/cryva-answer-editor/cx_groups.txt share/cryva-answer-editor/FileNew32.svg
          share/cryva-answer-editor/cryva-answer-editor.svg
          "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
          "share/icons/hicolor/scalable/apps/$app_id.svg"
          "share/icons/hicolor/48x48/apps/$app_id.png"
          "share/icons/hicolor/256x256/apps/$app_id.png")
for p in "${programs[@]}"; do expected+=("bin/$p"); done
if [[ " ${programs[*]} " == *" cryva-answers "* ]]; then
  expected+=(share/bash-completion/completions/cryva-answers)
fi

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/deb.list"
tar tzf "$tgz" | sed 's|^[^/]*/||' >"$work/tgz.list"
for f in "${expected[@]}"; do
  grep -qx "usr/$f" "$work/deb.list" || fail ".deb lacks usr/$f"
  grep -qx "$f" "$work/tgz.list" || fail ".tar.gz lacks $f"
done
echo "ok      both packages hold the programs, delivered files, desktop entry and icons"

# The second name of the group tool is a link to it in both.
dpkg-deb -c "$deb" >"$work/deb.long"
tar tvzf "$tgz" >"$work/tgz.long"
grep -q 'usr/libexec/cryva-answer-editor/CXGroups.com -> cx_groups$' "$work/deb.long" \
  || fail ".deb: CXGroups.com is not a link to cx_groups"
grep -q 'libexec/cryva-answer-editor/CXGroups.com -> cx_groups$' "$work/tgz.long" \
  || fail ".tar.gz: CXGroups.com is not a link to cx_groups"
echo "ok      CXGroups.com is a link to cx_groups"

# Every program shipped is hardened (stack protector, fortified functions,
# RELRO with immediate binding, PIE, stack clash and control-flow protection).
command -v hardening-check >/dev/null || fail "hardening-check is not installed (scripts/setup.sh installs devscripts)"
dpkg-deb -x "$deb" "$work/root"
shipped=()
for p in "${programs[@]}"; do shipped+=("$work/root/usr/bin/$p"); done
shipped+=("$work/root/usr/libexec/cryva-answer-editor/cx_groups")
checks=()
# Control-flow protection is marked on a program only when every object in it
# is marked, the C library's start files too; where those are not (Debian 12:
# no program there passes), it is checked on our own objects instead.
start_files=$(readlink -f "$(gcc -print-file-name=Scrt1.o)")
if ! readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
  checks+=(--nocfprotection)
  objects=$(find "$build/src" "$build/tools" -name '*.o')
  for o in $objects; do
    readelf -n "$o" | grep -q 'x86 feature: IBT, SHSTK' || fail "$o: built without -fcf-protection"
  done
  echo "ok      control-flow protection on all $(wc -w <<<"$objects") objects of the programs" \
       "(not checked on the programs: $start_files is not marked)"
fi
hardening-check "${checks[@]}" "${shipped[@]}" >"$work/hardening.log" 2>&1 || {
  # "Only unprotected functions found" means no call in the program is one the
  # fortified C library can check (every size is either proven or unknown):
  # then the flag is checked on every compile of the programs instead.
  if grep -E '^ .*: no' "$work/hardening.log" | grep -v '(ignored)$' |
    grep -vq 'Fortify Source functions: no, only unprotected'; then
    cat "$work/hardening.log"; fail "hardening-check"
  fi
  python3 - "$build/compile_commands.json" <<'PY' || fail "a program's source is built without -D_FORTIFY_SOURCE=2"
import json, re, sys
bad = [c["file"] for c in json.load(open(sys.argv[1]))
       if re.search(r"/(src|tools)/", c["file"]) and "-D_FORTIFY_SOURCE=2" not in c["command"]]
if bad: print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
  echo "note    hardening-check finds no call it could fortify in some programs; every one of their" \
       "sources is built with -D_FORTIFY_SOURCE=2"
}
echo "ok      hardening-check: ${#shipped[@]} programs pass"

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libqt6svg6 qt6-qpa-plugins libcurl4 ca-certificates)
[[ " ${programs[*]} " == *" cryva-answers "* ]] && needed+=(libcsv3)
for d in "${needed[@]}"; do
  [[ "$depends" == *"$d"* ]] || fail ".deb does not depend on $d: $depends"
done
echo "ok      .deb depends on: $depends"

if command -v lintian >/dev/null; then
  # Errors fail the test; warnings are shown.
  lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.log" \
    || fail "lintian reported errors"
  echo "ok      lintian: no errors ($(grep -c '^W:' "$work/lintian.log" || true) warnings)"
else
  fail "lintian is not installed (scripts/setup.sh installs it)"
fi

# Reproducible: the same sources built afresh in two more folders (at
# different depths, configured as this one but without tests) make the same
# .deb to the byte. Both compile without the compiler cache, which would hand
# back one build's objects to the other and, with its base_dir setting, writes
# source paths relative to the build folder into the debug information.
# File times and dates come from SOURCE_DATE_EPOCH, the last commit's unless
# set; no folder path is built in.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
options=(-G Ninja -DCRYVA_BUILD_TESTS=OFF -DCRYVA_BUILD_BENCHMARKS=OFF)
for var in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS CMAKE_COMPILE_WARNING_AS_ERROR \
           CRYVA_HARDENING CRYVA_UPDATE_INFO_URL CRYVA_INSTALLER_URL CRYVA_DOCUMENTATION_URL \
           CRYVA_GROUP_FILE_URL CRYVA_MRU_KEY; do
  options+=("-D$var=$(cached "$var")")
done
debs=()
for folder in "$repro/a" "$repro/another/build folder"; do
  { cmake -S "$sources" -B "$folder" "${options[@]}" &&
    CCACHE_DISABLE=1 cmake --build "$folder" -j2 &&
    cpack --config "$folder/CPackConfig.cmake" -G DEB -B "$folder/out"; } >"$work/repro.log" 2>&1 \
    || { tail -40 "$work/repro.log"; fail "building the package in $folder"; }
  debs+=("$(ls "$folder"/out/*.deb)")
done
if ! cmp "${debs[0]}" "${debs[1]}"; then
  if command -v diffoscope >/dev/null; then diffoscope "${debs[@]}" | head -60; fi
  fail "the .deb differs between two build folders"
fi
echo "ok      reproducible: two fresh build folders made the same .deb ($(sha256sum <"${debs[0]}" | cut -c1-16))"
echo "packages: all checks passed"
