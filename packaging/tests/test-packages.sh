#!/usr/bin/env bash
# Builds the .deb and the .tar.gz with CPack and checks them:
#   test-packages.sh <build folder> <app id> [program...]
# Both hold the program(s), the delivered files, the desktop entry and the
# icon; the .deb passes lintian without errors.
set -euo pipefail
build=$1 app_id=$2
shift 2
programs=(cryva-answer-editor "$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libqt6svg6 qt6-qpa-plugins libcurl4)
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
echo "packages: all checks passed"
