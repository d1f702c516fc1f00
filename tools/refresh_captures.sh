#!/usr/bin/env bash
# Refreshes the pictures in docs/: the screens of the game binary's first road (first launch,
# then level 1) into docs/screens/, and every picture a test makes (docs/X.png is taken from a
# test's X.png or road_X.png). A picture in docs/ that nothing makes is listed, not removed.
# Usage: tools/refresh_captures.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/${1:-build}"
shots="$(mktemp -d)"
road="$(mktemp -d)"
trap 'rm -rf "$shots" "$road"' EXIT

run() { (cd "$road" && "$build/app/quorvel" --headless --data-dir "$road" --seed 1 \
           --clock 2026-06-10T10:00:00 --script "$root/tests/road/$1" >/dev/null); }
run first_launch.script
run level1.script
mkdir -p docs/screens
cp "$road"/*.png docs/screens/

QV_SHOT_DIR="$shots" ctest --test-dir "$build" -j"$(nproc)" >/dev/null || echo "refresh_captures: some tests failed"
for doc in docs/*.png; do
  name="${doc##*/}"
  if [ -e "$shots/$name" ]; then cp "$shots/$name" "$doc"
  elif [ -e "$shots/road_$name" ]; then cp "$shots/road_$name" "$doc"
  else echo "no test makes $doc"
  fi
done
