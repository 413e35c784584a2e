# Sourced by the scripts that run Windows programs: Wine's settings, the Wine
# prefixes of a build folder and their servers. Defines functions only.
#
# Every prefix of a build folder is a copy of one made once by a full Wine
# boot, BUILD/wineprefix-template, in which nothing runs. A copy shares Wine's
# program files with it through hard links: they are nearly all of a prefix's
# 700 MB, and only an update of the prefix to another Wine rewrites them. Every
# other file is the copy's own, above all the registry, which Wine's server
# rewrites in place (through every link) when the file has more than one link.

# wine_settings PREFIX : PREFIX becomes the Wine prefix of what runs next, 64-bit,
# quiet, without download prompts.
wine_settings() {
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

wine_prefix_template() { printf '%s/wineprefix-template' "$1"; }  # FOLDER

# The file that says a prefix is whole. It names the Wine that made it: under
# another Wine the prefix's first program would update it, rewriting the
# shared files in place.
wine_prefix_mark=".talleron-wine"

# wine_prefix_ready PREFIX : makes PREFIX, unless it is whole and made by this
# Wine, as a copy of the template beside it (booted first when needed). The
# prefixes of one folder are made one at a time: tests started side by side
# wait for the one boot.
wine_prefix_ready() {
  local folder prefix
  folder="$(mkdir -p "$(dirname "$1")" && cd "$(dirname "$1")" && pwd)" || return 1
  prefix="$folder/$(basename "$1")"
  (
    flock 9 || exit 1
    made_by="$(wine --version 2>/dev/null)"
    wine_prefix_made_by "$prefix" "$made_by" && exit 0
    template="$(wine_prefix_template "$folder")"
    if ! wine_prefix_made_by "$template" "$made_by"; then
      wine_prefix_boot "$template" "$made_by" || exit 1
    fi
    wine_prefix_copy "$template" "$prefix"
  ) 9>"$folder/.wineprefix-lock"
}

wine_prefix_made_by() {  # PREFIX WINE_VERSION
  [ -n "$2" ] && [ "$(cat "$1/$wine_prefix_mark" 2>/dev/null)" = "$2" ]
}

# wine_prefix_boot FOLDER WINE_VERSION : a new prefix by a full boot, its server
# ended and waited for, and marked whole last.
wine_prefix_boot() {
  local prefix="$1" made_by="$2"
  (
    wine_settings "$prefix"
    wineserver -k || true
    rm -rf "$prefix" && mkdir -p "$prefix" || exit 1
    wineboot -i || true
    wineserver -w || true
    [ -f "$prefix/system.reg" ] && printf '%s' "$made_by" >"$prefix/$wine_prefix_mark"
  ) </dev/null >/dev/null 2>&1 9>&-
}

# wine_prefix_copy TEMPLATE PREFIX : PREFIX anew as a copy of TEMPLATE, put in
# place whole (both paths absolute). Only the files that no run writes, Wine's
# programs, libraries and tables, stay links.
wine_prefix_copy() {
  local template="$1" prefix="$2" part="$2.part"
  (export WINEPREFIX="$prefix"; wineserver -k || true) </dev/null >/dev/null 2>&1 9>&-
  rm -rf "$part" "$prefix" && cp -a --link "$template" "$part" || return 1
  (cd "$template" && find . -type f ! \( -name '*.dll' -o -name '*.exe' -o -name '*.drv' -o -name '*.sys' \
     -o -name '*.ocx' -o -name '*.cpl' -o -name '*.acm' -o -name '*.ax' -o -name '*.ds' -o -name '*.com' \
     -o -name '*.tlb' -o -name '*.nls' -o -name '*.msstyles' \) -print0 |
     xargs -0 -r cp -p --parents --remove-destination -t "$part") &&
    mv "$part" "$prefix"
}

# wine_prefix_shares_untouched BUILD_FOLDER : true unless a file that the
# folder's prefixes share was written since the template was made (which
# would have changed it in every prefix).
wine_prefix_shares_untouched() {
  local template written
  template="$(wine_prefix_template "$1")"
  [ -f "$template/$wine_prefix_mark" ] || return 0
  written="$(find "$template" -type f -links +1 -newer "$template/$wine_prefix_mark")"
  [ -z "$written" ] && return 0
  echo "FAIL files that the Wine prefixes share with $template were written in place:"
  printf '%s\n' "$written" | head -20
  return 1
}

# wine_server_start [SECONDS] : starts the server of WINEPREFIX and its session
# (services, desktop), unless it runs already, with their output on /dev/null.
# Started by a test's first Wine program instead, they would keep that test's
# output open for as long as they live, and CTest would count the test as
# running until then. The server stays SECONDS after its last program ends,
# or until ended (wineserver -k) when none are given.
wine_server_start() {
  wineserver "-p${1:-}" </dev/null >/dev/null 2>&1 9>&- || return 0
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  return 0
}
