#!/usr/bin/env bash
# Makes the user package of a build (cpack, cmake/packaging.cmake) and checks
# what it holds: exactly the portable folder "rotab" with the program, the
# sample files as they are in sample/ and the read-me. Also that the Windows
# program imports only DLLs that every Windows has and opens no console, that
# its read-me is CP932 with CR LF and its Japanese file name is marked UTF-8
# in the zip; that the Linux program finds every library it needs, carries
# Qt's Japanese texts for its dialogs and that its desktop entry is one.
#
# Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

rm -rf "$build/package"
(cd "$build" && cpack --config CPackConfig.cmake >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
archive=""
for candidate in "$build"/package/rotab*; do
  case "$candidate" in *.zip | *.tar.gz) archive="$candidate" ;; esac
done
[ -n "$archive" ] || fail "cpack made no zip or tar.gz in $build/package"

# The file list and the files themselves, read by Python's own archive readers.
mkdir "$work/unpacked"
/usr/bin/python3 - "$archive" "$root" "$work/unpacked" <<'EOF' || fail "$(basename "$archive") is not as it should be"
import pathlib
import stat
import sys
import tarfile
import zipfile

archive, root, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
readme = "rotab/はじめにお読みください.txt"
samples = ["list1.txt", "list2.txt", "smpl.dat"]
problems = []

if archive.endswith(".zip"):
    expected = {"rotab/rotab.exe", readme} | {"rotab/" + name for name in samples}
    with zipfile.ZipFile(archive) as package:
        entries = [info for info in package.infolist() if not info.is_dir()]
        names = {info.filename for info in entries}
        for info in entries:
            # Without the UTF-8 flag, Explorer reads a name in the OEM code page.
            if not info.filename.isascii() and not info.flag_bits & 0x800:
                problems.append(f"{info.filename}: name not marked as UTF-8")
        package.extractall(out)
    text = (out / readme).read_bytes()
    try:
        text.decode("cp932")
    except UnicodeDecodeError as error:
        problems.append(f"read-me is not CP932: {error}")
    if text.count(b"\n") != text.count(b"\r\n") or b"\r\n" not in text:
        problems.append("read-me lines do not all end in CR LF")
else:
    expected = {"rotab/rotab", "rotab/rotab.desktop", "rotab/translations/qtbase_ja.qm", readme} | \
        {"rotab/" + n for n in samples}
    with tarfile.open(archive) as package:
        members = [member for member in package.getmembers() if not member.isdir()]
        names = {member.name for member in members}
        for member in members:
            if member.name == "rotab/rotab" and not member.mode & stat.S_IXUSR:
                problems.append(f"{member.name} is not executable")
        package.extractall(out)
    (out / readme).read_bytes().decode("utf-8")
    desktop = (out / "rotab/rotab.desktop").read_text("utf-8").splitlines()
    # Qt's own catalogue format begins with these 16 bytes.
    if not (out / "rotab/translations/qtbase_ja.qm").read_bytes().startswith(
            bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")):
        problems.append("translations/qtbase_ja.qm is no Qt translation file")
    for key in ("[Desktop Entry]", "Type=Application", "Name=ロタブ", "Exec=rotab"):
        if key not in desktop:
            problems.append(f"rotab.desktop lacks {key}")

if names != expected:
    problems.append(f"missing {sorted(expected - names)}, unexpected {sorted(names - expected)}")
for name in samples:
    if (out / "rotab" / name).exists() and \
            (out / "rotab" / name).read_bytes() != (root / "sample" / name).read_bytes():
        problems.append(f"{name} differs from sample/{name}")
for problem in problems:
    print(f"check-package: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
EOF

folder="$work/unpacked/rotab"
if [ -e "$folder/rotab.exe" ]; then
  # Static: only the system's own DLLs, and a window program (subsystem 2).
  headers="$(x86_64-w64-mingw32-objdump -p "$folder/rotab.exe")"
  grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" ||
    fail "rotab.exe is no window program (it would open a console)"
  system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|shlwapi|imm32|uxtheme|version|winmm|winspool\.drv|ws2_32|ucrtbase|api-ms-win-.*)(\.dll)?$'
  while read -r dll; do
    grep -qiE "$system_dlls" <<<"$dll" || fail "rotab.exe needs $dll, which Windows does not have"
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  size=$(stat -c %s "$folder/rotab.exe")
else
  # ldd's whole output first: a grep -q that stops reading early would end
  # ldd with a broken pipe, which pipefail takes for a failure.
  libraries="$(ldd "$folder/rotab")"
  missing="$(grep 'not found' <<<"$libraries" || true)"
  [ -z "$missing" ] || fail "rotab cannot start here: $missing"
  grep -q 'libQt6Widgets\.so\.6' <<<"$libraries" ||
    fail "rotab does not use the system's Qt 6 Widgets"
  size=$(stat -c %s "$folder/rotab")
fi
echo "check-package: $(basename "$archive") ($(stat -c %s "$archive") bytes; program $size bytes) ok"
