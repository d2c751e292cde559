#!/usr/bin/env bash
# Installs the built editor into a temporary prefix with `cmake --install`,
# checks the layout and the desktop files, then starts the installed program:
#   test-installed.sh <build folder> <installed_probe> <app id> <screenshot|""> [program...]
# Each program named at the end must be installed in bin/ as well.
# The probe is copied beside the installed editor and proves from there that
# the icons load and the group picker fills from the installed group file; the
# installed editor itself is started on a virtual display (Xvfb) when one can
# be had, on Qt's offscreen platform otherwise, and must open its window.
# Neither may reach beyond this machine: the probe switches fetching off, and
# the editor, which would ask for its built-in web addresses, runs in a network
# namespace with only loop-back (scripts/offline.sh); where no namespace can be
# had, that step is skipped and says so.
set -euo pipefail
build=$1 probe=$2 app_id=$3 shot=$4
shift 4
offline="$(cd "$(dirname "$0")/../.." && pwd)/scripts/offline.sh"

programs=("$@")

work=$(mktemp -d)
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
prefix="$work/prefix with blanks"
# The user's own settings and recent files stay out of it.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

for f in bin/cryva-answer-editor \
         libexec/cryva-answer-editor/cx_groups libexec/cryva-answer-editor/CXGroups.com \
         share/cryva-answer-editor/cx_groups.txt share/cryva-answer-editor/FileNew32.svg \
         share/cryva-answer-editor/help32.svg share/cryva-answer-editor/cryva-answer-editor.svg \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" \
         "share/icons/hicolor/256x256/apps/$app_id.png" \
         share/doc/cryva-answer-editor/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/libexec/cryva-answer-editor/CXGroups.com" ] || fail "CXGroups.com is not executable"
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "not installed: bin/$p"
done
if [[ " ${programs[*]} " == *" cryva-answers "* ]]; then
  completion="$prefix/share/bash-completion/completions/cryva-answers"
  [ -f "$completion" ] || fail "not installed: the bash completion of cryva-answers"
  # Loaded as bash-completion loads it, it completes the commands.
  words=$(bash -c 'source "$1"; COMP_WORDS=(cryva-answers ba); COMP_CWORD=1; _cryva_answers;
                   echo "${COMPREPLY[*]}"' _ "$completion")
  [ "$words" = batch ] || fail "the bash completion offers '$words' for 'cryva-answers ba'"
fi
echo "ok      layout under $prefix"

# Both names of the installed group tool run (no settings file: no group).
for tool in cx_groups CXGroups.com; do
  set +e; "$prefix/libexec/cryva-answer-editor/$tool" GetGroups /nonexistent >/dev/null 2>&1; rc=$?; set -e
  [ "$rc" -eq 1 ] || fail "$tool GetGroups exited $rc"
done
echo "ok      group tool under both names"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
echo "ok      desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
echo "ok      appstreamcli validate --no-net"

# The probe, run from the installation's bin/ folder.
cp "$probe" "$prefix/bin/installed_probe"
QT_QPA_PLATFORM=offscreen "$prefix/bin/installed_probe" || fail "installed probe"
rm "$prefix/bin/installed_probe"

# The installed editor itself opens its window.
title="Edit CRYVA Answer File"
if ! "$offline" --any-user true; then
  echo "skipped starting the installed editor: no network namespace can be had here (needs root" \
       "or user namespaces), and it must not look up its web addresses from a test"
elif command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  # On the virtual display's X server, whatever platform the tests use.
  QT_QPA_PLATFORM=xcb "$offline" --any-user xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    "$1" & pid=$!
    for _ in $(seq 1 120); do
      xwininfo -root -tree 2>/dev/null | grep -q "$2" && break
      kill -0 "$pid" 2>/dev/null || { echo "the installed editor ended early" >&2; exit 1; }
      sleep 0.5
    done
    xwininfo -root -tree | grep -q "$2" || { echo "no window titled $2" >&2; kill "$pid"; exit 1; }
    if [ -n "$3" ] && command -v import >/dev/null; then
      sleep 1; import -window root "$3" && convert "$3" -trim +repage "$3" || true
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
  ' _ "$prefix/bin/cryva-answer-editor" "$title" "$shot" || fail "installed editor under Xvfb"
  echo "ok      installed editor opened its window on a virtual display${shot:+ (screenshot: $shot)}"
else
  QT_QPA_PLATFORM=offscreen "$offline" --any-user "$prefix/bin/cryva-answer-editor" & editor_pid=$!
  sleep 3
  kill -0 "$editor_pid" 2>/dev/null || fail "the installed editor ended early"
  echo "ok      installed editor running (offscreen)"
fi
echo "installed program: all checks passed"
