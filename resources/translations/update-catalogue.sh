#!/bin/sh
# Brings the German catalogue up to date with the sources (run from anywhere):
#   resources/translations/update-catalogue.sh
# lupdate adds each new text empty and marked unfinished and drops the texts the sources
# no longer have; the statistics it prints count only finished translations. Translate
# the unfinished entries (Qt Linguist, or by hand) and remove the mark only from a real
# German text: an English copy without the mark hides the gap from everyone.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
# The program's sources; tests and benchmarks show no text to a user.
find app blocks programs robot vision platform kelmariscom tools \
  -path '*/tests' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort > "$list"
"$lupdate" -silent -locations absolute -no-obsolete @"$list" -ts resources/translations/de.ts
