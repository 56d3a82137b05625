# shellcheck shell=bash
# Sourced, not run: the one user path that both programs walk, the Qt window
# on Linux (user_path.sh) and the Windows program under Wine
# (win32_user_path.sh), so that both leave the same files. The sourcing
# script defines how to reach its window: window (its X id), click_cell
# BUTTON COL ROW, click_button X, key KEY... and fail MESSAGE.

# Client coordinates: the roster grid's cells start inside its 1-pixel
# border; the name column is 70 wide, day columns 19, lines 1; the header
# row is 40 high, staff rows 21. The tool panel's buttons stand at y 340.
cell_x() { echo $((1 + 71 + ($1 - 1) * 20 + 9)); }
cell_y() { echo $((1 + 41 + ($1 - 1) * 22 + 10)); }
panel_y=$((321 + 19))

# The status bar's second panel (50 x 25 at 362, 2 in the status bar, which
# stands 27 high at the bottom) shows "未保存" in red while edits are unsaved.
marker_shows() {
  xwd -id "$window" -silent | convert xwd:- -crop 50x25+362+522 +repage txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { found = 1 } END { exit !found }'
}

# Edits with the mouse and the keys, undo and redo, save, a month switch
# there and back, the export and its menu. Before it, a right press at
# (6, 8) has picked 休 as the type.
user_path_edits() {
  # Row 1 (sample: 遅, 早, ...). Types: 1 日 2 夜 3 早 4 遅 5 休.
  click_cell 1 1 1   # 遅 -> 日, the selected type
  key 2              # -> 夜
  key w              # mark 2
  key Right Delete   # day 2: 早 -> empty
  click_cell 3 5 1   # right press picks 休
  click_cell 1 3 2   # row 2, day 3 holds 休: emptied
  click_button 428   # 希望休: mark mode
  click_cell 1 4 3   # row 3, day 4: mark 1
  marker_shows || fail "no 未保存 marker in the status bar after the edits"
  # Undo and redo from the keyboard: 3 takes 早 out of the cell, Ctrl+Z puts
  # it back, Ctrl+Y takes it out again, Ctrl+Z back once more. Were undo
  # lost, the cell would stay empty; were redo lost, the last Ctrl+Z would
  # take back the mark instead.
  key 3 ctrl+z ctrl+y ctrl+z
  click_button 633   # 保存
  ! marker_shows || fail "the 未保存 marker stayed after the save"
  click_button 602   # >
  click_button 585   # < : back, reloaded from the file
  click_button 713   # xls出力: the menu opens
  key Escape         # and closes
}

# check_user_path_files FOLDER MONTH: the month file, "tmp.xls" and
# "init.ini" hold what the path did.
check_user_path_files() {
  local folder="$1" month="$2" lines
  # The month file (CP932): the sample's first three lines with the edits.
  [ ! -e "$folder/smpl.dat" ] || fail "smpl.dat was not taken as this month's file"
  [ -e "$folder/$month.txt" ] || fail "no month file $month.txt"
  lines="$(iconv -f CP932 -t UTF-8 "$folder/$month.txt")"
  local expected
  for expected in "佐藤 花子=22,,1,2,5," "鈴木 一郎=4,3,,3,1," "高橋 美咲=2,25,3,13,4,"; do
    grep -q "^$expected" <<<"$lines" || fail "month file lacks '$expected': $lines"
  done

  # The export, read back: sheet row 2 is staff row 1, sheet column 2 day 1.
  [ -s "$folder/tmp.xls" ] || fail "no tmp.xls"
  /usr/bin/python3 - "$folder/tmp.xls" <<'PY' || fail "tmp.xls does not hold the edits"
import sys
import xlrd

sheet = xlrd.open_workbook(sys.argv[1], encoding_override="cp932").sheet_by_index(0)
assert sheet.cell_value(2, 1) == "佐藤 花子", sheet.cell_value(2, 1)
assert sheet.cell_value(2, 2) == "夜  ", repr(sheet.cell_value(2, 2))
assert sheet.cell_value(2, 3) == "", repr(sheet.cell_value(2, 3))
assert sheet.cell_value(4, 5) == "早 ", repr(sheet.cell_value(4, 5))
PY

  local ini
  ini="$(tr -d '\r' <"$folder/init.ini")"
  grep -q '^sime=0' <<<"$ini" || fail "init.ini: $ini"
  grep -q '^Left=' <<<"$ini" || fail "init.ini: $ini"
  grep -q '^Top=' <<<"$ini" || fail "init.ini: $ini"
}

# The work conditions. The totals panel stands at y 361, its grid one pixel
# inside it; day column d of totals row r (0 marks, 1-6 the types) begins at
# x 72 + (d - 1) * 20, y 362 + r * 22. The "勤務条件" button is 76 x 26 at
# (704, 8) in the panel. In the dialog (sample types 日 夜 早 遅 休: five
# rows), 夜's need boxes for 平日, 土曜 and 日曜・祝日 are centred at
# x 212, 280, 348 and y 78; OK and キャンセル at (648, 273) and (736, 273).
conditions_button_x=742
conditions_button_y=$((361 + 8 + 13))
night_need_xs=(212 280 348)
night_need_y=78

# The days whose 夜 total (totals row 2) is painted short of its need: pink,
# or pink under the selection, where every other totals cell is grey.
short_nights() {
  xwd -id "$window" -silent | convert xwd:- -crop 620x1+72+$((362 + 2 * 22 + 2)) +repage txt:- |
    awk -F'[(),]' 'NR > 1 && ($1 % 20) == 2 && $3 - $4 > 12 { n++ } END { print n + 0 }'
}
first_short_night() {
  xwd -id "$window" -silent | convert xwd:- -crop 620x1+72+$((362 + 2 * 22 + 2)) +repage txt:- |
    awk -F'[(),]' 'NR > 1 && ($1 % 20) == 2 && $3 - $4 > 12 && !day { day = int($1 / 20) + 1 }
                   END { print day }'
}

# Sets one edit box of the dialog to a number, as a user types it.
type_need() { # x y number
  dialog_click "$1" "$2"
  dialog_key End BackSpace BackSpace BackSpace "$3"
}

# user_path_conditions FOLDER [DOCS]: 夜 = 1 on every day class through the
# dialog; the totals mark every night without 夜 and putting 夜 on one such
# day takes one away; キャンセル changes nothing. The sourcing script defines
# open_dialog (clicks the button and sets dialog to the dialog's X id),
# dialog_click X Y, dialog_key KEY..., dialog_closed (true once it is gone)
# and shoot WINDOW OUT.png. With DOCS, the dialog and the marked window are
# photographed there.
user_path_conditions() {
  local folder="$1" docs="${2:-}" before after day
  [ "$(short_nights)" = 0 ] || fail "nights marked short before any need was set"
  open_dialog
  local x
  for x in "${night_need_xs[@]}"; do type_need "$x" "$night_need_y" 1; done
  [ -z "$docs" ] || shoot "$dialog" "$docs/conditions-dialog.png"
  dialog_click 648 273 # OK
  wait_until dialog_closed || fail "OK did not close the conditions dialog"
  local needs
  needs="$(iconv -f CP932 -t UTF-8 "$folder/need.txt" | tr -d '\r' | grep -A4 '^種別="夜"')"
  grep -q '^  日曜・祝日=1' <<<"$needs" || fail "need.txt lacks 夜's needs: $needs"
  # The window repaints once the dialog is gone.
  wait_until nights_short_other_than 0 || fail "no night marked short after 夜 = 1"
  before="$(short_nights)"
  day="$(first_short_night)"
  click_cell 1 "$day" 1 # the cell becomes current (mark mode: it takes a mark)
  key 2                 # and takes 夜
  wait_until nights_short_other_than "$before" || true
  after="$(short_nights)"
  [ "$after" = $((before - 1)) ] || fail "short nights $before, then $after after 夜 on day $day"
  [ -z "$docs" ] || shoot "$window" "$docs/conditions-totals.png"
  echo "user_path: $before nights short, $after after 夜 on day $day"

  cp "$folder/need.txt" "$folder/need.before"
  open_dialog
  type_need "${night_need_xs[0]}" "$night_need_y" 3
  dialog_click 736 273 # キャンセル
  wait_until dialog_closed || fail "キャンセル did not close the conditions dialog"
  [ "$(short_nights)" = "$after" ] || fail "キャンセル changed the marked nights"
  cmp -s "$folder/need.txt" "$folder/need.before" || fail "キャンセル changed need.txt"
  rm "$folder/need.before"
}

nights_short_other_than() { [ "$(short_nights)" != "$1" ]; }

wait_until() {
  local tries
  for tries in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
