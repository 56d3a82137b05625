# shellcheck shell=bash
# Sourced, not run: the one user path that both programs walk, the Qt window
# on Linux (user_path.sh) and the Windows program under Wine
# (win32_user_path.sh), so that both leave the same files. The sourcing
# script defines how to reach its window: window (its X id), click_cell
# BUTTON COL ROW, click_button X, double_click X Y, point_at X Y (the
# pointer moves there, no click), key KEY... and fail MESSAGE.

# Client coordinates: the roster grid's cells start inside its 1-pixel
# border; the name column is 70 wide, day columns 19, lines 1; the header
# row is 40 high, staff rows 21. The tool panel's buttons stand at y 340.
# cut_sample FILE: the sample holds 31 days a line. Days beyond the period
# shown are told in a box (at the start, or when the path takes the
# closing-day rule, whose period has the previous month's length), which the
# path does not expect: the lines are cut to the shorter of this month and
# the one before.
cut_sample() {
  local days before
  days="$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%d)"
  before="$(date -d "$(date +%Y-%m-01) -1 day" +%d)"
  if [ "$((10#$before))" -lt "$((10#$days))" ]; then days=$before; fi
  LC_ALL=C sed -i -E "s/^(([^,]*,){$((10#$days - 1))}[^,\r]*)[^\r]*/\1/" "$1"
}

cell_x() { echo $((1 + 71 + ($1 - 1) * 20 + 9)); }
cell_y() { echo $((1 + 41 + ($1 - 1) * 22 + 10)); }
panel_y=$((321 + 19))
# The closing-day box, in the closing-rule group at the tool panel's left.
box_x=42
box_y=341
# The 末日 option, right of the box in the same group.
month_end_x=96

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

# pixels_in W H X Y PREDICATE: whether the window's client area holds, in the
# W x H rectangle at X Y, a pixel whose r, g, b ($3, $4, $5 in awk) pass
# PREDICATE.
pixels_in() {
  xwd -id "$window" -silent | convert xwd:- -crop "$1x$2+$3+$4" +repage txt:- |
    awk -F'[(),]' "NR > 1 && ($5) { found = 1 } END { exit !found }"
}

# holiday_in_reach: prints "STEPS DAY", a public holiday STEPS months (0 to
# 3) after this month that is no Sunday, so only its holiday makes its header
# red. Each run of four months holds one of the days fixed by the law; one
# that falls on a Sunday makes the Monday after it a holiday as well (a
# substitute holiday, or the next Golden Week day).
holiday_in_reach() {
  local steps month md day
  for steps in 0 1 2 3; do
    month="$(date -d "$(date +%Y-%m-01) +$steps month" +%Y-%m)"
    for md in 01-01 02-11 02-23 04-29 05-03 05-04 05-05 08-11 11-03 11-23; do
      [ "${md%-*}" = "${month#*-}" ] || continue
      day="$month-${md#*-}"
      [ "$(date -d "$day" +%u)" != 7 ] || day="$(date -d "$day +1 day" +%F)"
      echo "$steps $((10#$(date -d "$day" +%d)))"
      return 0
    done
  done
  return 1
}

# Goes to a month with a public holiday: its day header is red, and the
# pointer over it puts the holiday's name in the status bar's hint panel
# (360 x 25 at 0, 522). Then back to this month. The month end closes the
# period, so the day of the month is its column.
user_path_holiday() {
  local steps day i hint_before
  read -r steps day < <(holiday_in_reach) || fail "no holiday within three months"
  for ((i = 0; i < steps; i++)); do click_button 602; done # >
  pixels_in 19 40 $((1 + 71 + (day - 1) * 20)) 1 '$3 > 180 && $4 < 90 && $5 < 90' ||
    fail "the header of day $day, $steps month(s) ahead, is not red"
  hint_before="$(xwd -id "$window" -silent | convert xwd:- -crop 360x25+0+522 +repage rgb:- | md5sum)"
  point_at "$(cell_x "$day")" 20
  local hint_after=""
  for _ in $(seq 20); do
    hint_after="$(xwd -id "$window" -silent | convert xwd:- -crop 360x25+0+522 +repage rgb:- | md5sum)"
    [ "$hint_after" = "$hint_before" ] || break
    sleep 0.1
  done
  [ "$hint_after" != "$hint_before" ] || fail "no hint over the header of holiday $day"
  for ((i = 0; i < steps; i++)); do click_button 585; done # <
}

# Keys after clicks on the tool panel and into the closing-day box. The
# panel's buttons never take the focus, so the keys reach the roster grid; a
# click into the box under 末日 changes the rule and gives the focus back to
# the grid; the second press of a double click puts the focus in the box,
# where Ctrl+A selects its text.
user_path_focus_keys() {
  click_cell 1 5 0   # a press on the day headers: key commands don't apply
  click_button 428   # 希望休 (mark mode already)
  key space          # type mode; pressing 希望休 again would go back to marks
  click_cell 1 10 4  # row 4, day 10: 夜 -> 早, the current type (not a mark)
  click_button 633   # 保存
  click_button 602   # >
  key space          # the next month, day 10 of row 4: 早
  click_button 633   # 保存 in the next month, not the one after it
  click_button 585   # <
  click_button 713   # xls出力: the menu opens
  key Escape         # and closes
  key Right 2        # the grid moves to day 11 and puts 夜 there
  click_button 633   # 保存
  # Under 末日, one click into the box takes the closing-day rule: the month
  # is read again and the focus goes back to the roster grid, so an arrow
  # that follows moves the grid's current cell, not the box's caret.
  click_button "$box_x"
  local grid_before
  grid_before="$(roster_pixels)"
  key Right
  wait_until roster_pixels_other_than "$grid_before" ||
    fail "one click into the closing-day box kept the focus in the box"
  key Left
  click_button "$month_end_x" # 末日 again
  # Under 末日: the first press takes the closing-day rule (the month is
  # read again and the focus goes to the grid), the second puts the focus
  # back into the box, so the digits go into the box.
  double_click "$box_x" "$box_y"
  key 1 5            # the closing day 15
  key ctrl+a 7       # replaced by 7, as init.ini shows at the close
}

# check_user_path_files FOLDER MONTH: the month file, "tmp.xls" and
# "init.ini" hold what the path did.
check_user_path_files() {
  local folder="$1" month="$2" lines
  # The month file (CP932) as the edits left it: the sample's first three
  # lines with the edits. Then 自動作成 filled it, under the closing day 7:
  # its period has the previous month's length.
  [ ! -e "$folder/smpl.dat" ] || fail "smpl.dat was not taken as this month's file"
  [ -e "$folder/$month.txt" ] || fail "no month file $month.txt"
  lines="$(iconv -f CP932 -t UTF-8 "$folder/edits.txt")"
  local expected
  for expected in "佐藤 花子=22,,1,2,5," "鈴木 一郎=4,3,,3,1," "高橋 美咲=2,25,3,13,4," \
    "田中 健太=4,2,5,2,15,3,4,2,15,3,2,2,"; do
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

  # The next month was saved from there, and not the one after it.
  local next after
  next="$(date -d "${month:0:4}-${month:4:2}-15 +1 month" +%Y%m)"
  after="$(date -d "${month:0:4}-${month:4:2}-15 +2 months" +%Y%m)"
  [ -e "$folder/$next.txt" ] || fail "no month file $next.txt for the next month"
  [ ! -e "$folder/$after.txt" ] || fail "$after.txt saved: a button pressed twice"
  grep -q "^田中 健太=,,,,,,,,,3,," <<<"$(iconv -f CP932 -t UTF-8 "$folder/$next.txt")" ||
    fail "$next.txt: $(iconv -f CP932 -t UTF-8 "$folder/$next.txt")"

  cmp -s "$folder/$month.txt" "$folder/filled.txt" || fail "$month.txt is not the saved fill"
  check_auto_fill "$folder" "$(date -d "${month:0:4}-${month:4:2}-01 -1 day" +%d)"

  local ini
  ini="$(tr -d '\r' <"$folder/init.ini")"
  grep -q '^sime=7$' <<<"$ini" || fail "init.ini: $ini"
  grep -q '^Left=' <<<"$ini" || fail "init.ini: $ini"
  grep -q '^Top=' <<<"$ini" || fail "init.ini: $ini"
}

# The work conditions. The totals panel stands at y 361, its grid one pixel
# inside it; day column d of totals row r (0 marks, 1-6 the types) begins at
# x 72 + (d - 1) * 20, y 362 + r * 22. The "勤務条件" button is 76 x 26 at
# (704, 8) in the panel. In the dialog (sample types 日 夜 早 遅 休: five
# rows, below the two page buttons), 夜's need boxes for 平日, 土曜 and
# 日曜・祝日 are centred at x 212, 296, 380 and y 110; the dialog is 1176 x 474,
# OK and キャンセル at (1036, 449) and (1124, 449).
conditions_button_x=742
conditions_button_y=$((361 + 8 + 13))
night_need_xs=(212 296 380)
night_need_y=110
dialog_ok_x=1036
dialog_cancel_x=1124
dialog_buttons_y=449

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
  dialog_click "$dialog_ok_x" "$dialog_buttons_y" # OK
  wait_until dialog_closed || fail "OK did not close the conditions dialog"
  local needs
  needs="$(iconv -f CP932 -t UTF-8 "$folder/need.txt" | tr -d '\r' | grep -A4 '^種別="夜"')"
  grep -q '^  日曜・祝日=1' <<<"$needs" || fail "need.txt lacks 夜's needs: $needs"
  # The window repaints once the dialog is gone.
  wait_until nights_short_other_than 0 || fail "no night marked short after 夜 = 1"
  before="$(short_nights)"
  day="$(first_short_night)"
  conditions_day=$day
  click_button 428      # 希望休: mark mode, so the press below writes no type
  click_cell 1 "$day" 1 # the cell becomes current and takes a mark
  key 2                 # and takes 夜
  wait_until nights_short_other_than "$before" || true
  after="$(short_nights)"
  [ "$after" = $((before - 1)) ] || fail "short nights $before, then $after after 夜 on day $day"
  [ -z "$docs" ] || shoot "$window" "$docs/conditions-totals.png"
  echo "user_path: $before nights short, $after after 夜 on day $day"

  cp "$folder/need.txt" "$folder/need.before"
  open_dialog
  type_need "${night_need_xs[0]}" "$night_need_y" 3
  dialog_click "$dialog_cancel_x" "$dialog_buttons_y" # キャンセル
  wait_until dialog_closed || fail "キャンセル did not close the conditions dialog"
  # The window repaints where the dialog stood once it is gone.
  wait_until nights_short_are "$after" || fail "キャンセル changed the marked nights"
  cmp -s "$folder/need.txt" "$folder/need.before" || fail "キャンセル changed need.txt"
  rm "$folder/need.before"
}

nights_short_other_than() { [ "$(short_nights)" != "$1" ]; }
nights_short_are() { [ "$(short_nights)" = "$1" ]; }

# The "自動作成" button, right of "勤務条件" in the totals panel.
auto_fill_button_x=$((784 + 38))

# The roster grid's pixels (above the tool panel), as a checksum.
roster_pixels() {
  xwd -id "$window" -silent | convert xwd:- -crop 700x320+0+0 +repage rgb:- | md5sum
}
roster_pixels_are() { [ "$(roster_pixels)" = "$1" ]; }
roster_pixels_other_than() { [ "$(roster_pixels)" != "$1" ]; }

# The message box, titled like the window: a second visible window so named.
message_box() {
  xdotool search --onlyvisible --name '^ロタブ$' 2>/dev/null | grep -vx "$window" | head -1
}
message_shown() { [ -n "$(message_box)" ]; }
message_gone() { [ -z "$(message_box)" ]; }

# user_path_auto_fill FOLDER MONTH [DOCS]: with 夜 = 1 on every day, 自動作成
# fills the roster as one step: its message is dismissed, the totals mark
# only the nights that could not be met, 未保存 shows, the fill is saved (the
# month file as the edits left it is kept as "edits.txt" for
# check_user_path_files, the fill as "filled.txt"), and Ctrl+Z puts the grid
# back as it was on screen. The sourcing script defines click_at X Y (a left
# click at client coordinates), key_in WINDOW KEY... and
# window_active_again (once the box is gone, the window takes presses). With
# DOCS, the window is photographed before and after (the message closed),
# and the message.
user_path_auto_fill() {
  local folder="$1" month="$2" docs="${3:-}" grid_before
  cp "$folder/$month.txt" "$folder/edits.txt"
  grid_before="$(roster_pixels)"
  [ -z "$docs" ] || shoot "$window" "$docs/auto-fill-before.png"
  click_at "$auto_fill_button_x" "$conditions_button_y"
  wait_until message_shown || fail "no message after 自動作成"
  [ -z "$docs" ] || { sleep 0.5; shoot "$(message_box)" "$docs/auto-fill-message.png"; }
  key_in "$(message_box)" Escape # closes the box; in the grid, it would do nothing
  wait_until message_gone || fail "the message after 自動作成 did not close"
  window_active_again
  [ -z "$docs" ] || shoot "$window" "$docs/auto-fill-after.png"
  ! roster_pixels_are "$grid_before" || fail "自動作成 changed nothing on screen"
  marker_shows || fail "no 未保存 marker after 自動作成"
  filled_short_nights="$(short_nights)"
  echo "user_path: 自動作成 leaves $filled_short_nights night(s) short"
  click_button 633 # 保存
  ! marker_shows || fail "the 未保存 marker stayed after saving the fill"
  cp "$folder/$month.txt" "$folder/filled.txt"
  # Undo makes the first cell it puts back (staff row 1, day 2) current;
  # Right goes back to day 3, current before the fill: the roster grid has
  # the focus again once the message is gone.
  key ctrl+z
  key Right
  wait_until roster_pixels_are "$grid_before" || fail "Ctrl+Z did not put the roster back"
  marker_shows || fail "no 未保存 marker after Ctrl+Z took the saved fill back"
}

# check_auto_fill FOLDER DAYS: "filled.txt", the month file as 自動作成 left
# it, against "edits.txt" (the one before it, but for the night the
# conditions step put on staff row 1): every cell that held a type holds it
# still, every empty day cell of the first DAYS holds a type, each with its
# mark; a level-2 mark gets 休 (type 5); and the nights missing are as many
# as the screen marked, each on a day where no empty cell could take 夜 (a
# level-2 mark, or a run of more than five work days).
check_auto_fill() {
  /usr/bin/python3 - "$1/edits.txt" "$1/filled.txt" "$2" "$conditions_day" \
    "$filled_short_nights" <<'PY' || fail "the month file after 自動作成 is not a sound fill"
import sys

def read(path):
    rows = {}
    for line in open(path, encoding="cp932").read().splitlines():
        if "=" in line:
            name, cells = line.split("=", 1)
            rows[name] = [int(c) if c else 0 for c in cells.split(",")]
    return rows

before, after = read(sys.argv[1]), read(sys.argv[2])
days, night_day, short_on_screen = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
first = next(iter(before))
before[first][night_day - 1] = 12  # mark 1 and 夜, unsaved before the fill
assert before.keys() == after.keys(), (before.keys(), after.keys())
for name, cells in before.items():
    filled = after[name] + [0] * (len(cells) - len(after[name]))
    for day, (was, now) in enumerate(zip(cells, filled), 1):
        where = f"{name} day {day}: {was} -> {now}"
        if was % 10 or day > days:
            assert now == was, where
        else:
            assert now % 10 and now // 10 == was // 10, where
            assert was // 10 != 2 or now % 10 == 5, where


def works(row, day):
    return 1 <= day <= days and row[day - 1] % 10 in (1, 2, 3, 4)


short = [d for d in range(1, days + 1) if all(r[d - 1] % 10 != 2 for r in after.values())]
assert len(short) == short_on_screen, (short, short_on_screen)
for d in short:
    for name, cells in before.items():
        if cells[d - 1] % 10 or cells[d - 1] // 10 == 2:
            continue
        row, run = after[name], 1
        k = d - 1
        while works(row, k):
            run, k = run + 1, k - 1
        k = d + 1
        while works(row, k):
            run, k = run + 1, k + 1
        assert run > 5, f"day {d}: {name} could have taken 夜"
print(f"user_path: 自動作成 filled the roster soundly; nights short on days {short}")
PY
}

# The team's own rules, in a folder of their own: a ward of six, the types
# 日 夜 明 休 (明 a day off that comes after every 夜), two 日 and one 夜 a day
# with a leader on every night, three 日 on the 20th. need.txt holds the
# team's rules and who the leaders are; the dialog's staff page adds the
# rest as a user types it: 佐藤 a part-timer (no 夜, at most 12 work days),
# 鈴木 4 to 8 nights, and, reached with the Down key from 佐藤's work days,
# 鈴木 at most 31 work days.
team_folder() { # folder
  local folder="$1" month_slash
  month_slash="$(date +%Y/%-m)"
  printf '%s\r\n' 佐藤 鈴木 高橋 田中 伊藤 渡辺 | iconv -f UTF-8 -t CP932 >"$folder/list1.txt"
  printf '%s\r\n' 日 夜 明 休 | iconv -f UTF-8 -t CP932 >"$folder/list2.txt"
  sed 's/$/\r/' <<EOF | iconv -f UTF-8 -t CP932 >"$folder/need.txt"
連続勤務の上限=5
公休数=
種別="日"
  区分=勤務
  平日=2
  土曜=2
  日曜・祝日=2
種別="夜"
  区分=勤務
  平日=1
  土曜=1
  日曜・祝日=1
  翌日必須="明"
  技能人数="リーダー",1,1,1
種別="明"
  区分=休み
種別="休"
  区分=休み
職員="鈴木"
  技能="リーダー"
職員="高橋"
  技能="リーダー"
職員="田中"
  技能="リーダー"
職員="伊藤"
  技能="リーダー"
特別な日=$month_slash/20
  人数="日",3
EOF
}

# The staff page (4 types, 2 of them work types, six staff): the page
# buttons at (82, 21) and (226, 21); row r's centre at y 79 + 24 r; 夜's
# check box at x 190, its count at 229; 勤務日数 at 294. The dialog is
# 1176 x 444, OK at (1036, 419).
team_rules_in_dialog() { # folder docs
  local folder="$1" docs="$2"
  open_dialog
  [ -z "$docs" ] || shoot "$dialog" "$docs/conditions-types-page.png"
  dialog_click 226 21       # 職員ごとの条件
  sleep 0.5                 # its controls built anew
  dialog_click 190 79       # 佐藤 may not work 夜
  dialog_click 294 79       # 佐藤's work days
  dialog_key End minus 1 2
  dialog_key Down minus 3 1 # 鈴木's work days
  dialog_click 229 103      # 鈴木's nights
  dialog_key End 4 minus 8
  [ -z "$docs" ] || shoot "$dialog" "$docs/conditions-staff-page.png"
  dialog_click 1036 419     # OK
  wait_until dialog_closed || fail "OK did not close the dialog on the staff page"
  local need
  need="$(iconv -f CP932 -t UTF-8 "$folder/need.txt" | tr -d '\r')"
  grep -A3 '^職員="佐藤"' <<<"$need" | grep -q '^  入らない種別="夜"' ||
    fail "need.txt: 佐藤 may still work 夜: $need"
  grep -A3 '^職員="佐藤"' <<<"$need" | grep -q '^  勤務日数=～12' ||
    fail "need.txt: 佐藤's work days: $need"
  grep -A3 '^職員="鈴木"' <<<"$need" | grep -q '^  回数="夜",4～8' ||
    fail "need.txt: 鈴木's nights: $need"
  grep -A3 '^職員="鈴木"' <<<"$need" | grep -q '^  勤務日数=～31' ||
    fail "need.txt: the Down key did not reach 鈴木's work days: $need"
}

# user_path_team_rules FOLDER MONTH [DOCS]: the rules through the dialog,
# 自動作成, its message closed, the fill saved as "team.txt", checked against
# every rule; Ctrl+Z puts the empty roster back on screen.
user_path_team_rules() {
  local folder="$1" month="$2" docs="${3:-}" grid_before
  # Staff row 1, day 1 current and shown, where the undo below leaves the
  # edit cell: the first cell it puts back.
  key Right Left
  team_rules_in_dialog "$folder" "$docs"
  grid_before="$(roster_pixels)"
  click_at "$auto_fill_button_x" "$conditions_button_y"
  wait_until message_shown || fail "no message after 自動作成 with the team's rules"
  key_in "$(message_box)" Escape
  wait_until message_gone || fail "the message after 自動作成 did not close"
  window_active_again
  [ -z "$docs" ] || shoot "$window" "$docs/team-rules-filled.png"
  click_button 633 # 保存
  cp "$folder/$month.txt" "$folder/team.txt"
  key ctrl+z
  wait_until roster_pixels_are "$grid_before" || fail "Ctrl+Z did not take the team's fill back"
  check_team_fill "$folder/team.txt" "$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%d)"
}

# check_team_fill FILE DAYS: every day cell of the period holds a type and
# every rule holds on every cell.
check_team_fill() {
  /usr/bin/python3 - "$1" "$2" <<'PY' || fail "the team's fill breaks a rule"
import sys

DAY, NIGHT, AFTER, OFF = 1, 2, 3, 4
rows = {}
for line in open(sys.argv[1], encoding="cp932").read().splitlines():
    if "=" in line:
        name, cells = line.split("=", 1)
        rows[name] = [int(c) % 10 if c else 0 for c in cells.split(",")]
days = int(sys.argv[2])
leaders = {"鈴木", "高橋", "田中", "伊藤"}
assert list(rows) == ["佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺"], list(rows)
for name, row in rows.items():
    row += [0] * (days - len(row))
    assert all(row[:days]), f"{name}: an empty day cell {row}"
    run = 0
    for d in range(days):
        run = run + 1 if row[d] in (DAY, NIGHT) else 0
        assert run <= 5, f"{name}: more than 5 work days in a row to day {d + 1}"
        if row[d] == NIGHT and d + 1 < days:
            assert row[d + 1] == AFTER, f"{name}: day {d + 2} after 夜 is no 明"
        if row[d] == AFTER:
            assert d > 0 and row[d - 1] == NIGHT, f"{name}: 明 on day {d + 1} after no 夜"
sato, suzuki = rows["佐藤"], rows["鈴木"]
assert NIGHT not in sato[:days], f"佐藤 works 夜: {sato}"
assert sum(c in (DAY, NIGHT) for c in sato[:days]) <= 12, f"佐藤 works over 12 days: {sato}"
assert 4 <= suzuki[:days].count(NIGHT) <= 8, f"鈴木's nights: {suzuki}"
for d in range(days):
    on = {t: [n for n, r in rows.items() if r[d] == t] for t in (DAY, NIGHT)}
    assert len(on[DAY]) >= (3 if d + 1 == 20 else 2), f"day {d + 1}: 日 {on[DAY]}"
    assert on[NIGHT], f"day {d + 1}: no 夜"
    assert leaders & set(on[NIGHT]), f"day {d + 1}: no leader on 夜 {on[NIGHT]}"
print(f"user_path: the team's fill keeps every rule on each of {days} days")
PY
}

wait_until() {
  local tries
  for tries in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
