#!/bin/bash
# Side-by-side comparison of our quantiser (Wu, median cut and octree, with
# and without Floyd-Steinberg) with ImageMagick, pngquant and Pillow on the same
# pictures: time, peak memory, PSNR and mean CIEDE2000, in one table.
#
#   bench/compare_quantizers.sh [--driver PATH] [--colors N] [--work DIR] [elephants] [path] [milkyway]
#
# --driver is the quantize_driver of a Release build with -DVX_BUILD_BENCH=ON
# (default: build/release/bench/quantize_driver). Without picture names only
# the 17.9-megapixel Elephants photograph is used. The tools and pictures
# come from Debian packages that this script installs itself; they are not
# build or test dependencies of the project.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
driver="$here/../build/release/bench/quantize_driver"
colors=256
work=${TMPDIR:-/tmp}/vx_quantizer_compare
images=()
while [ $# -gt 0 ]; do
    case "$1" in
    --driver) driver=$2; shift 2 ;;
    --colors) colors=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    elephants | path | milkyway) images+=("$1"); shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ ${#images[@]} -gt 0 ] || images=(elephants)
if [ ! -x "$driver" ]; then
    echo "no quantize_driver at $driver: build a Release tree with -DVX_BUILD_BENCH=ON and pass --driver" >&2
    exit 1
fi
driver=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")

packages=(imagemagick pngquant python3-pil python3-skimage time mate-backgrounds plasma-workspace-wallpapers)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

mkdir -p "$work/magick"
# Debian's ImageMagick policy caps pixel-cache memory at 256 MiB and pictures
# at 128 megapixels; this policy, found first through MAGICK_CONFIGURE_PATH,
# lifts the caps so that large photographs stay in memory.
cat >"$work/magick/policy.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE policymap [
<!ELEMENT policymap (policy)*>
<!ATTLIST policymap xmlns CDATA #FIXED "">
<!ELEMENT policy EMPTY>
<!ATTLIST policy xmlns CDATA #FIXED "" domain NMTOKEN #REQUIRED name NMTOKEN #IMPLIED pattern CDATA #IMPLIED rights NMTOKEN #IMPLIED stealth NMTOKEN #IMPLIED value CDATA #IMPLIED>
]>
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
EOF
export MAGICK_CONFIGURE_PATH="$work/magick"

# The package file of a picture: the first file of the package whose path matches.
package_file() {
    dpkg -L "$1" | grep -E "$2" | head -n 1
}

pngs=()
for name in "${images[@]}"; do
    case "$name" in
    elephants) source=$(package_file mate-backgrounds '/Elephants_5640x3172\.jpg$') ;;
    path) source=$(package_file plasma-workspace-wallpapers '/Path/contents/images/2560x1600\.[a-z]+$') ;;
    milkyway) source=$(package_file plasma-workspace-wallpapers '/MilkyWay/contents/images/5120x2880\.[a-z]+$') ;;
    esac
    if [ -z "$source" ]; then
        echo "picture $name not found in its package" >&2
        exit 1
    fi
    png="$work/$name.png"
    # Converted once: every tool then reads the same lossless pixels.
    [ -s "$png" ] || convert "$source" -strip -type TrueColor "PNG24:$png"
    pngs+=("$png")
done

/usr/bin/python3 "$here/compare_quantizers.py" --driver "$driver" --work "$work" --colors "$colors" "${pngs[@]}"
