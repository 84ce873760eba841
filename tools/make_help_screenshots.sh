#!/bin/bash
# Takes the screenshots of the help pages (doc/images/*.png) from the running
# program: it starts Vexillora in a virtual X server with a private HOME (the
# user's settings are never touched), opens a picture and a palette through its
# menus, and captures the main window and three dialogs.
#
#   tools/make_help_screenshots.sh [path of the vexillora program]
#
# The default program is build/release/src/app/vexillora. Needs xvfb, xdotool and
# ImageMagick, which scripts/deps installs with the rest. Keys are sent as a user would
# type them, so a change of the menus may need a change of the key counts below;
# the script stops when an expected window does not appear.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/doc/images"

if [ "${1:-}" = "--session" ]; then
    program=$2
    work=$3
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    export XDG_CACHE_HOME="$work/home/.cache"
    # The program as the help pages show it, whatever the caller's session: on this X server,
    # at Qt's own scale and style, numbers written as in English.
    unset $(compgen -e | grep '^QT_') WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    # A grey picture of rings and a palette of smooth colour ramps.
    convert -size 360x240 xc: -fx '0.5+0.5*sin(hypot(i-180,j-120)/9)*cos((i-j)/40)' \
        -colorspace Gray -depth 8 -type Grayscale "$work/rings.png"
    /usr/bin/python3 - "$work/sunset.gpl" <<'EOF'
import sys
stops = [(0, (20, 10, 60)), (64, (120, 30, 120)), (128, (230, 80, 60)), (192, (250, 190, 60)), (255, (255, 250, 200))]
lines = ["GIMP Palette", "Name: Sunset", "#"]
for i in range(256):
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        if a <= i <= b:
            t = (i - a) / (b - a)
            rgb = [round(x + (y - x) * t) for x, y in zip(ca, cb)]
            break
    lines.append("%3d %3d %3d\tUntitled" % tuple(rgb))
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
EOF

    # A stored size, so that the window lays out its tool bars for that width
    # as it opens, as it does for a user's window.
    mkdir -p "$XDG_CONFIG_HOME/Vexillora"
    printf '[General]\nsize=@Size(820 640)\n' > "$XDG_CONFIG_HOME/Vexillora/Vexillora.conf"

    "$program" > "$work/program.log" 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    window=$(xdotool search --sync --name ' - Vexillora$' | head -1)
    sleep 1

    # Types keys one at a time, as fast as a quick user.
    keys() {
        for key in "$@"; do
            xdotool key "$key"
            sleep 0.2
        done
    }
    # Waits for a window by its exact title and prints its id.
    wait_for() {
        local id
        for _ in $(seq 50); do
            id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
            if [ -n "$id" ]; then
                sleep 0.5
                echo "$id"
                return 0
            fi
            sleep 0.2
        done
        echo "no window \"$1\" appeared" >&2
        exit 1
    }
    # Opens a file through the file dialog the menu keys bring up.
    open_file() {
        local title=$1 file=$2
        shift 2
        xdotool windowfocus "$window"
        keys "$@"
        wait_for "$title" > /dev/null
        xdotool type --delay 20 "$file"
        keys Return
        sleep 1
    }

    # File > Open image... (the mnemonic o), then File > Open palette... (four down from the top).
    open_file "Open image" "$work/rings.png" alt+f o
    open_file "Open palette" "$work/sunset.gpl" alt+f Down Down Down Down Return

    # In each dialog the first box has the focus; one back is the list of stored settings, where
    # Down chooses the next entry.
    # Edit > Selection pattern...: two up from the top wraps past "Load selection...". Preset 4
    # selects two of every eight entries.
    xdotool windowfocus "$window"
    keys alt+e Up Up Return
    dialog=$(wait_for "Selection pattern...")
    keys shift+Tab Down Down Down
    import -window "$dialog" "$out/selectionpattern.png"
    keys Return
    sleep 1
    import -window "$window" "$out/mainwindow.png"

    # File > Export palette as text...: seven down from the top.
    xdotool windowfocus "$window"
    keys alt+f Down Down Down Down Down Down Down Return
    dialog=$(wait_for "Export palette as text")
    keys shift+Tab Down Down
    import -window "$dialog" "$out/textexport.png"
    keys Escape

    # File > Print palette...: two up from the top, past "Exit".
    xdotool windowfocus "$window"
    keys alt+f Up Up Return
    dialog=$(wait_for "Print palette")
    keys shift+Tab Down Down Down Down
    import -window "$dialog" "$out/paletterender.png"
    keys Escape
    exit 0
fi

program=${1:-$root/build/release/src/app/vexillora}
if [ ! -x "$program" ]; then
    echo "no program at $program: build the Release tree first (scripts/run builds it)" >&2
    exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

"$root/scripts/deps"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --session "$program" "$work"
# Smaller files, same pixels.
for picture in "$out"/*.png; do
    convert "$picture" -strip "$picture"
done
echo "Screenshots written to $out"
