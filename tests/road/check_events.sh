#!/bin/sh
# Reads the event log a road left and checks that each expected event is there once, in
# order, with its fields: the first start, the first battle's start and win with its gold, the
# start of level 1 that the tutorial leads into, the second start, and the social login's gold
# with its own reason.
log="$1/events.jsonl"
[ -f "$log" ] || { echo "no event log at $log"; exit 1; }
count() { grep -c -F -- "$1" "$log"; }
fail() { echo "event log: $1"; cat "$log"; exit 1; }

[ "$(count '"event":"user_status"')" -eq 2 ] || fail "user_status not sent once per start"
[ "$(count '"event":"level_start"')" -eq 2 ] || fail "level_start not once a battle"
[ "$(count '"event":"level_success"')" -eq 1 ] || fail "level_success not once"
[ "$(count '"socialLogin"')" -eq 1 ] || fail "the login gold not reported once"
[ "$(count '"iap"')" -eq 0 ] || fail "a reward reported as a purchase"
grep -F '"socialLogin"' "$log" | grep -q -F '"args":["get_gold","level_1","gold","socialLogin",500]' ||
  fail "the login gold without its fields"
grep -F '"event":"level_start"' "$log" | head -1 | grep -q -F '"level_0"' || fail "level_start without its level"

order=$(grep -n -F -e '"event":"user_status"' -e '"event":"level_start"' -e '"event":"level_success"' \
        -e '"passLevel"' -e '"socialLogin"' "$log" | sed 's/^[0-9]*://' |
        sed -e 's/.*"user_status".*/status/' -e 's/.*"level_start".*/start/' -e 's/.*"level_success".*/win/' \
            -e 's/.*"passLevel".*/gold/' -e 's/.*"socialLogin".*/login/' | tr '\n' ' ')
case "$order" in
  "status start win gold start status login "|"status start gold win start status login ") ;;
  *) fail "events out of order: $order" ;;
esac
echo "event log: every expected event once, in order"
