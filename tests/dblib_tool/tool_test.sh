#!/bin/sh
# The zelgdbm tool end to end: put, get, list, dump, check and exit statuses.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
db=$dir/powers.dat
fails=0
expect() { # expect STATUS DESCRIPTION COMMAND...
  want=$1; what=$2; shift 2
  "$@" >"$dir/out" 2>"$dir/err"; got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: exit $got, want $want"; cat "$dir/out" "$dir/err"; fails=$((fails + 1))
  fi
}
expect 0 "put text" "$tool" put "$db" hero "Minute Man"
expect 0 "put raw record" "$tool" put "$db" rec "ab~c" --udt
expect 0 "get text" "$tool" get "$db" hero
[ "$(cat "$dir/out")" = "Minute Man" ] || { echo "FAIL: get text printed $(cat "$dir/out")"; fails=$((fails + 1)); }
expect 0 "get hex" "$tool" get "$db" rec --hex
[ "$(cat "$dir/out")" = "61 62 00 63" ] || { echo "FAIL: get --hex printed $(cat "$dir/out")"; fails=$((fails + 1)); }
i=0
while [ $i -lt 120 ]; do "$tool" put "$db" "key$i" "value $i" || fails=$((fails + 1)); i=$((i + 1)); done
expect 0 "list" "$tool" list "$db"
[ "$(wc -l <"$dir/out")" -eq 122 ] || { echo "FAIL: list gave $(wc -l <"$dir/out") keys"; fails=$((fails + 1)); }
expect 0 "check" "$tool" check "$db"
expect 0 "dump" "$tool" dump "$db"
grep -q "^directory @" "$dir/out" || { echo "FAIL: dump without directory"; fails=$((fails + 1)); }
expect 1 "get missing key" "$tool" get "$db" nothing
expect 2 "bad usage" "$tool" get "$db"
expect 2 "unknown option" "$tool" list "$db" --what
expect 0 "help" "$tool" --help
printf 'not a database at all, not at all, not at all, not at all' >"$dir/foreign"
expect 1 "list foreign file" "$tool" list "$dir/foreign"
expect 1 "check foreign file" "$tool" check "$dir/foreign"
# Damage: directory bits that disagree with the directory size.
cp "$db" "$dir/damaged"
printf '\377\377' | dd of="$dir/damaged" bs=1 seek=16 conv=notrunc 2>/dev/null
expect 1 "check damaged file" "$tool" check "$dir/damaged"
# Bytes beyond the last block in use are a note, not damage.
cp "$db" "$dir/longer"
truncate -s +5000 "$dir/longer"
expect 0 "check file with leftover bytes" "$tool" check "$dir/longer"
grep -q "note: .*harmless leftover" "$dir/err" || { echo "FAIL: no note on leftover bytes"; fails=$((fails + 1)); }
# A journal without a record (a writer stopped before touching the file) goes away.
: >"$db-journal"
expect 0 "check with an empty journal" "$tool" check "$db"
[ ! -e "$db-journal" ] || { echo "FAIL: empty journal left"; fails=$((fails + 1)); }
[ $fails -eq 0 ] && echo "all tool checks passed"
exit $fails
