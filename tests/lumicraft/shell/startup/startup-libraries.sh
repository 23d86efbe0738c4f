#!/usr/bin/env bash
# The libraries only later work uses are modules, loaded when first used: neither program maps them
# at start, and installed, the modules and the libraries the programs link are found on their run
# paths.
# Usage: startup-libraries.sh <build folder> <program>...
set -euo pipefail
build=$1
shift
later='libpoppler|libexiv2|libqrencode|libQt6WebEngine|libQt6Svg|libQt6Network|libcups|libcurl|libzip|libssl|libcrypto'
for program in "$@"; do
  if mapped=$(ldd "$program" | grep -E "$later"); then
    echo "$program maps at start what only later work uses:"
    echo "$mapped"
    exit 1
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --component Unspecified --prefix "$scratch" >/dev/null
for program in Lumicraft LumicraftTool; do
  if missing=$(env -u LD_LIBRARY_PATH ldd "$scratch/bin/$program" | grep 'not found'); then
    echo "the installed $program does not find:"
    echo "$missing"
    exit 1
  fi
done
# The loader, in the installed Basekit, loads each module from lib/lumicraft.
modules=(LumicraftZipArchive LumicraftUrlTransfer LumicraftPrintServer LumicraftPdfReader LumicraftPhotoMetadata
  LumicraftQRCode LumicraftWebEngine)
for module in "${modules[@]}"; do
  env -u LD_LIBRARY_PATH python3 - "$scratch/lib/libBasekit.so" "lib$module.so" <<'PY' ||
import ctypes, sys
basekit = ctypes.CDLL(sys.argv[1])
interface_of = basekit._ZN14WNModuleLoader11interfaceOfEPKc
interface_of.restype = ctypes.c_void_p
sys.exit(0 if interface_of(sys.argv[2].encode()) else 1)
PY
    { echo "the installed loader does not load the module $module"; exit 1; }
done
echo "the programs start without the later work's libraries; installed, the modules load"
