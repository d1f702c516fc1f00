#!/usr/bin/env bash
# The game binary's answers to command lines it must refuse: each line is the expected exit
# code, a text its stderr or log must hold, then the arguments.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
script="$data/capture.script"
printf '1 capture /dev/full\n' >"$script"
fails=0
check() {
  local want="$1" text="$2"
  shift 2
  out="$("$bin" "$@" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: quorvel $* -> exit $rc (want $want, text '$text')"
    echo "$out" | tail -5
    fails=$((fails + 1))
  fi
}
check 2 "--frames needs a whole number" --headless --frames 4294967295
check 2 "--frames needs a whole number" --headless --frames 2147483648
check 2 "--data-dir needs a folder" --headless --data-dir ""
check 2 "not a file" --headless --data-dir "$data" --script "$data"
check 2 "--script needs a file" --headless --script ""
check 1 "capture: cannot write /dev/full" --headless --data-dir "$data" --script "$script"
check 2 "unknown flag --nope" --nope
check 0 "F press NAME" --help

# A headless run says where it stopped, and the console shows no information lines.
out="$("$bin" --headless --frames 20 --data-dir "$data" 2>&1)"
if ! grep -q "quorvel: headless run stopped at frame 20 in scene" <<<"$out" || grep -q "^\[I\]" <<<"$out"; then
  echo "FAIL: the end line, or information lines on the console"; echo "$out" | tail -5; fails=$((fails + 1))
fi
grep -q "^\[I\]" <<<"$("$bin" --headless --frames 20 --data-dir "$data" --verbose 2>&1)" ||
  { echo "FAIL: --verbose shows no information lines"; fails=$((fails + 1)); }

# Files the game writes are the owner's only, even where they already were wider.
wide="$(mktemp -d)"
chmod 755 "$wide"
touch "$wide/quorvel.log" "$wide/events.jsonl"
chmod 644 "$wide/quorvel.log" "$wide/events.jsonl"
"$bin" --headless --frames 30 --data-dir "$wide" >/dev/null 2>&1
for f in "$wide"/quorvel.log "$wide"/events.jsonl; do
  mode="$(stat -c %a "$f")"
  [ "$mode" = 600 ] || { echo "FAIL: $f is $mode"; fails=$((fails + 1)); }
done
rm -rf "$wide"

# No display: the window is not opened on nothing; the game says so and points to --headless.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --data-dir "$data" 2>&1)"
rc=$?
if [ "$rc" -ne 2 ] || ! grep -q -- "--headless" <<<"$out"; then
  echo "FAIL: no display -> exit $rc"; echo "$out" | tail -3; fails=$((fails + 1))
fi
[ "$fails" -eq 0 ]
