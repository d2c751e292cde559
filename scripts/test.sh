#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then runs every test, among them the
# include-graph check (scripts/check_includes.py) and the formatting check
# (scripts/check_format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
QT_QPA_PLATFORM=offscreen ctest --preset default
