# Sourced by the X benchmarks. write_full_roster DIR writes the full roster
# beside a program in DIR, in CP932 as the program reads it: 20 staff, 6
# one-character types, and this month's file ("yyyymm.txt" of today's date)
# with every day of a 31-day period holding a type and many a mark.
# write_full_roster LEFT TOP places the window with the settings file.
write_full_roster() { # dir [left top]
  local dir="$1" left="${2:-30}" top="${3:-100}"
  local staff="" month="" row day type mark
  for row in $(seq 20); do
    staff+="職員$row"$'\r\n'
    month+="職員$row="
    for day in $(seq 31); do
      type=$((1 + (row + day) % 6))
      mark=$(((row * day) % 5 == 0 ? (row + day) % 2 + 1 : 0))
      month+="$((type + 10 * mark))"
      if [ "$day" -lt 31 ]; then month+=","; else month+=$'\r\n'; fi
    done
  done
  printf '%s' "$staff" | iconv -f UTF-8 -t CP932 >"$dir/list1.txt"
  printf '日\r\n夜\r\n早\r\n遅\r\n休\r\n研\r\n' | iconv -f UTF-8 -t CP932 >"$dir/list2.txt"
  printf '%s' "$month" | iconv -f UTF-8 -t CP932 >"$dir/$(date +%Y%m).txt"
  # A month of 31 days is shown whole; a shorter one follows a 31-day month,
  # so the closing day 20 gives a period of 31 days from the 21st before.
  local days
  days="$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%d)"
  local sime=0
  [ "$days" = 31 ] || sime=20
  printf '[rotab]\r\nsime=%s\r\nLeft=%s\r\nTop=%s\r\n' "$sime" "$left" "$top" >"$dir/init.ini"
}
