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
[ "$fails" -eq 0 ]
