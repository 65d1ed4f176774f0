#!/usr/bin/env bash
# Installed copy: installs the build into a temporary prefix, checks the menu entry, the icons,
# the software-centre description and the manual page under the application id, starts the
# installed program in a real X server under a fresh home and checks that it finds its own
# files in the installation (background picture, help document) and writes its settings,
# data and log into the per-user folders, never into the installation.
# Usage: install.sh PATH/TO/horavex   (the build folder is the executable's folder)
set -euo pipefail

bin=$(readlink -f "$1")
build_dir=$(dirname "$bin")
source "$(dirname "$0")/support/session.bash" cmake Xvfb xdotool faketime import convert identify \
    appstreamcli desktop-file-validate groff man

app_id=io.github.horavex.Horavex
prefix="$work/prefix"
home="$work/home"
mkdir -p "$home"

# ---- the installation
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
[ -x "$prefix/bin/horavex" ] || fail "no program in bin"
for f in jade.bmp horavex-help.html horavex-help.de.html horavex-help.fr.html horavex-help.es.html \
    translations/horavex_de.qm translations/horavex_fr.qm translations/horavex_es.qm; do
    [ -s "$prefix/share/horavex/resources/$f" ] || fail "no $f in share/horavex/resources"
done
# With the prefix ~/.local, share/horavex is also the diary's folder: the installation keeps to
# a folder of its own inside it, which removing never touches the diary.
[ "$(ls -A "$prefix/share/horavex")" = resources ] ||
    fail "the installation put files beside the diary: $(ls -A "$prefix/share/horavex")"
pass "program in bin, its files in share/horavex/resources"

desktop="$prefix/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no menu entry $app_id.desktop in share/applications"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Horavex' 'Exec=horavex' "Icon=$app_id" \
    'Categories=Office;Calendar;'; do
    grep -qxF "$line" "$desktop" || fail "menu entry lacks '$line'"
done
grep -q '^Comment=.' "$desktop" || fail "menu entry has no comment"
grep -qi '^Keywords=.*calendar.*reminder' "$desktop" || fail "menu entry keywords: $(grep Keywords "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
pass "menu entry"

icons="$prefix/share/icons/hicolor"
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" || fail "no scalable icon"
for size in 32 48 64 128 256; do
    icon="$icons/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
[ -z "$(find "$icons" -name 'horavex.*')" ] || fail "icons installed under the old name too"
pass "icons in the hicolor theme"

# The description names the menu entry it belongs to; validate-tree checks that the entry is
# there, under the same id.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "no $app_id.metainfo.xml in share/metainfo"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the description has another id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the description launches another menu entry"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the description names another licence"
grep -qF '<developer_name>' "$metainfo" || fail "the description names no developer"
grep -qF '<content_rating type="oars-1.1"' "$metainfo" || fail "the description has no content rating"
grep -qF '<binary>horavex</binary>' "$metainfo" || fail "the description provides no program"
appstreamcli validate-tree --no-net --strict "$prefix" >"$work/validate.log" 2>&1 ||
    fail "appstreamcli rejects the installation: $(cat "$work/validate.log")"
pass "software-centre description"

page="$prefix/share/man/man1/horavex.1"
[ -f "$page" ] || fail "no manual page in share/man/man1"
groff -man -ww -z "$page" >"$work/groff.log" 2>&1
[ ! -s "$work/groff.log" ] || fail "groff warns about the manual page: $(cat "$work/groff.log")"
MANPATH="$prefix/share/man" MANWIDTH=80 man horavex 2>"$work/man.log" >"$work/man.txt" ||
    fail "man cannot show the page: $(cat "$work/man.log")"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    grep -qx "$heading" "$work/man.txt" || fail "the manual page has no $heading section"
done
for option in "-h, --help" "-v, --version" "--export" "-platform"; do
    grep -qe "^ *$option\b" "$work/man.txt" || fail "the manual page does not list $option"
done
# Every status the program ends with: 0, 1 and 2.
for status in 0 1 2; do
    sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$work/man.txt" | grep -qE "^ +$status +[A-Z]" ||
        fail "the manual page does not name exit status $status"
done
pass "manual page"

find "$prefix" | sort >"$work/installed.txt"

start_x_server

# ---- the installed program, started by name from the path as a menu would, in a fresh home
# that holds only the temporary of a save cut short in an earlier run
pinned="2031-03-20 10:40:00"
mkdir -p -m 700 "$home/.local" "$home/.local/share" "$home/.local/share/horavex"
leftover="$home/.local/share/horavex/.horavex.dat.Ab12Cd.tmp"
printf 'half a save' >"$leftover"
(cd "$home" && run_at "$pinned" env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" \
    PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=xcb horavex) \
    >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Horavex$' | head -n 1) ||
    fail "the window did not appear: $(cat "$work/app.log")"
focus_main() { xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"; }
focus_main
sleep 1

# The default background is the tiled picture from share/horavex/resources: most of the window's
# pixels are the picture's own colours.
import -window root "$work/shot.png"
read -r wx wy ww wh < <(xdotool getwindowgeometry --shell "$wid" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
convert "$build_dir/jade.bmp" -format '%c' histogram:info:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u >"$work/jade_colours.txt"
[ "$(wc -l <"$work/jade_colours.txt")" -gt 10 ] || fail "the background picture has too few colours"
jade_pixels=$(convert "$work/shot.png" -crop "${ww}x${wh}+${wx}+${wy}" -format '%c' histogram:info:- |
    awk 'NR==FNR{jade[$1]=1; next}
         {for (i = 2; i <= NF; i++) if ($i ~ /^#/ && ($i in jade)) s += $1}
         END{print s+0}' "$work/jade_colours.txt" -)
[ $((jade_pixels * 2)) -gt $((ww * wh)) ] ||
    fail "the background picture is not drawn: $jade_pixels of $((ww * wh)) pixels"
pass "background picture found and tiled ($jade_pixels of $((ww * wh)) pixels)"

# ---- the help document opens from the installation
xdotool key F1
help_wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Horavex Help$' | head -n 1) ||
    fail "F1 did not open the help window"
xdotool windowunmap "$help_wid" 2>/dev/null || true
focus_main
pass "help document shown"

# ---- a message on a future day, then the close. At the day level the first-run view has
# the crosshair between the years, on no block, where the edit line is hidden; Today brings
# today under it, which has begun, and one step right two days on.
xdotool key ctrl+d
xdotool key ctrl+Home shift+Right
sleep 0.5
xdotool type --delay 20 "Installed copy"
xdotool key Return
sleep 0.5
xdotool key ctrl+x
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+X did not close the program"
wait "$app_pid" || true
app_pid=""

data="$home/.local/share/horavex"
config="$home/.config/horavex"
for f in horavex.dat horavex.log; do
    [ -s "$data/$f" ] || fail "no $f in the per-user data folder: $(ls -la "$data" 2>&1)"
done
[ -s "$config/horavex.ini" ] || fail "no horavex.ini in the per-user settings folder: $(ls -la "$config" 2>&1)"
[ ! -e "$data/horavex.ini" ] || fail "a settings file in the data folder as well"
[ ! -e "$leftover" ] || fail "the temporary of an earlier save was left"
for f in "$data/horavex.dat" "$data/horavex.log" "$config/horavex.ini"; do
    [ "$(stat -c %a "$f")" = 600 ] || fail "$f is readable by others: $(stat -c %a "$f")"
done
for d in "$data" "$config"; do
    [ "$(stat -c %a "$d")" = 700 ] || fail "$d is open to others: $(stat -c %a "$d")"
done
grep -q $'^\[Top Block\]\r$' "$config/horavex.ini" || fail "settings file lacks the zoom position"
grep -q $'^Background Bitmap File=.*/share/horavex/resources/jade.bmp\r$' "$config/horavex.ini" ||
    fail "settings file names another background: $(grep Bitmap "$config/horavex.ini")"
grep -Eq $'^ *203[1-4] +[0-9]+ +[0-9]+  -1  -1 Installed copy\r$' "$data/horavex.dat" ||
    fail "data file: $(od -c "$data/horavex.dat" | head)"
pass "settings in the per-user settings folder, data and log in the per-user data folder, all private"

find "$prefix" | sort | cmp -s - "$work/installed.txt" ||
    fail "the program wrote into the installation: $(find "$prefix" | sort | diff "$work/installed.txt" -)"
[ -z "$(find "$home" -maxdepth 1 -name 'horavex.*')" ] || fail "files written into the home folder itself"
pass "nothing written into the installation"
echo "install test passed"
