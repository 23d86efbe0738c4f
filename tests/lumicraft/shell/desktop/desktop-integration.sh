#!/usr/bin/env bash
# Installs the program's desktop files into a scratch prefix and asks the desktop tools about them:
# the entry is valid, ".lcpx" files are our project type, and our entry handles the link scheme.
# Usage: desktop-integration.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --component desktop --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/com.varnel.Lumicraft.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=Lumicraft %U' "$entry"
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
touch "$scratch/holiday.lcpx"
ask() {
  env -i PATH=/usr/bin:/bin HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" \
    XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query "$@"
}
type=$(ask filetype "$scratch/holiday.lcpx")
[ "$type" = application/x-lumicraft-project ] || { echo "a .lcpx file is $type"; exit 1; }
handler=$(ask default x-scheme-handler/lumicraft)
[ "$handler" = com.varnel.Lumicraft.desktop ] || { echo "the link scheme goes to '$handler'"; exit 1; }
echo "desktop entry, project type and link scheme as installed"
