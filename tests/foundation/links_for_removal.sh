#!/bin/sh
# Folders for remove_tree to delete, each named "made" as a folder that a
# run makes, with Unix links at and inside it as a player's tools can leave
# them (Wine shows them as plain files and folders), and a folder and a file
# outside that the links lead to.
#   links_for_removal.sh <folder>
set -e
top="$1"
rm -rf "$top"
mkdir -p "$top/outside/deep"
printf 'secreto' > "$top/outside/secret.vox"
printf 'hondo' > "$top/outside/deep/x.vox"
for case in at inside within plain; do
  mkdir -p "$top/$case"
  [ "$case" = at ] && continue
  mkdir -p "$top/$case/made/sub"
  printf 'a' > "$top/$case/made/a.vox"
  printf 'b' > "$top/$case/made/sub/b.vox"
done
# The made folder replaced by a link to the outside folder.
ln -s "$top/outside" "$top/at/made"
# Links out of the made folder, to a folder and to a file.
ln -s "$top/outside" "$top/inside/made/extra"
ln -s "$top/outside/secret.vox" "$top/inside/made/linked.vox"
# Links that stay inside it.
ln -s sub "$top/within/made/inner"
ln -s a.vox "$top/within/made/twin.vox"
# A file that is read-only goes as well.
chmod a-w "$top/plain/made/a.vox"
