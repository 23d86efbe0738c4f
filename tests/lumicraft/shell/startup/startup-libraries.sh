#!/usr/bin/env bash
# The libraries only later screens use are modules, loaded when first used: neither program maps
# them at start, and an installed program finds them, and the libraries it links, on its run path.
# Usage: startup-libraries.sh <build folder> <program>...
set -euo pipefail
build=$1
shift
later='libpoppler|libexiv2|libqrencode|libQt6WebEngine|libQt6Svg'
for program in "$@"; do
  if mapped=$(ldd "$program" | grep -E "$later"); then
    echo "$program maps at start what only later screens use:"
    echo "$mapped"
    exit 1
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --component Unspecified --prefix "$scratch" >/dev/null
for module in LumicraftPdfReader LumicraftPhotoMetadata LumicraftQRCode LumicraftWebEngine; do
  [ -f "$scratch/lib/lumicraft/lib$module.so" ] || { echo "the module $module is not installed in lib/lumicraft"; exit 1; }
done
for program in Lumicraft LumicraftTool; do
  readelf -d "$scratch/bin/$program" | grep -q 'R.*PATH.*\[\$ORIGIN/../lib/lumicraft[]:]' ||
    { echo "the installed $program does not look for modules in lib/lumicraft"; exit 1; }
  if missing=$(env -u LD_LIBRARY_PATH ldd "$scratch/bin/$program" | grep 'not found'); then
    echo "the installed $program does not find:"
    echo "$missing"
    exit 1
  fi
done
echo "the programs start without the later screens' libraries; installed, they find the modules"
