#!/usr/bin/env bash
# Runs a command in a network namespace of its own where only loop-back is up,
# so that nothing it starts can reach beyond this machine (a name look-up or a
# connection to any other address fails at once):
#   offline.sh [--any-user] COMMAND [ARG...]
# As root it uses `unshare -n`. With --any-user, a user without root tries a
# user namespace as well (`unshare -rn`), where the command runs as a mapped
# root: fit for running a program, not for tests that check file permissions.
# Exits with 125, running nothing, when no such namespace can be had.
set -euo pipefail
any_user=0
if [ "${1:-}" = --any-user ]; then any_user=1; shift; fi

inner='ip link set lo up || { echo "offline.sh: cannot bring loop-back up" >&2; exit 125; }
exec "$@"'
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n bash -c "$inner" _ "$@"
fi
if [ "$any_user" -eq 1 ] && unshare -rn true 2>/dev/null; then
  exec unshare -rn bash -c "$inner" _ "$@"
fi
exit 125
