#!/usr/bin/env bash
# Puts the browser version together in one folder any static web server can serve: the page, the script,
# the wasm, and the data package (the content with its sounds compressed, the fonts cut to the letters and
# emoji the content uses, and the level bundle the native build packed).
#   scripts/web-stage.sh WEB_BUILD_DIR LEVEL_BUNDLE OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 bundle=$2 out=$3
stage=$build/stage
work=$build/stage-cache
mkdir -p "$out" "$work"
rm -rf "$stage"
mkdir -p "$stage/game/data" "$stage/game/content/fonts"

# Content: all of it but the solution replays (tests), with each sound as Ogg Vorbis.
(cd "$root/content" && find . -path ./solutions -prune -o -type f -print) | while read -r f; do
  mkdir -p "$stage/game/content/$(dirname "$f")"
  case "$f" in
    ./audio/*.wav)
      ogg=$work/audio/$(basename "$f" .wav).ogg
      if [ ! -f "$ogg" ] || [ "$root/content/$f" -nt "$ogg" ]; then
        mkdir -p "$work/audio"
        oggenc --quiet -q 3 -o "$ogg.tmp" "$root/content/$f"
        mv "$ogg.tmp" "$ogg"
      fi
      cp "$ogg" "$stage/game/content/${f%.wav}.ogg" ;;
    *.json)
      # The clips are named by file: point them at the compressed ones.
      sed -E 's#(asset:audio/[^"]*)\.wav"#\1.ogg"#g' "$root/content/$f" >"$stage/game/content/$f" ;;
    *) cp "$root/content/$f" "$stage/game/content/$f" ;;
  esac
done
cp "$bundle" "$stage/game/data/levelBundle"

# Fonts: every character the content and the game's code can show, plus the Latin and Devanagari
# letters a player may type or a text may hold; the emoji font keeps only the emoji in use.
chars=$work/chars.txt
cat "$root/content/localization.csv" $(find "$root/content" "$root/src" -name '*.json' -o -name '*.h' -o -name '*.cpp') |
  python3 -c 'import sys; print("".join(sorted(set(sys.stdin.read()) - set("\n\r\t"))))' >"$chars.new"
fonts=/usr/share/fonts/truetype/noto
subset() {  # subset FONT UNICODES
  local name=$1 unicodes=$2 dest=$work/fonts/$1
  local key
  key=$(cat "$chars.new" "$fonts/$name" <(echo "$unicodes") | sha256sum | cut -c1-16)
  if [ ! -f "$dest" ] || [ "$(cat "$dest.key" 2>/dev/null)" != "$key" ]; then
    mkdir -p "$work/fonts"
    pyftsubset "$fonts/$name" --output-file="$dest.tmp" --text-file="$chars.new" --unicodes="$unicodes" \
      --layout-features='*' --notdef-outline --no-hinting --desubroutinize 2>/dev/null
    mv "$dest.tmp" "$dest"
    echo "$key" >"$dest.key"
  fi
  cp "$dest" "$stage/game/content/fonts/$name"
}
latin="U+0020-007E,U+00A0-024F,U+2000-206F,U+20AC,U+2122"
devanagari="U+0900-097F,U+A8E0-A8FF,U+1CD0-1CFF,U+200C-200D,U+25CC"
subset NotoSans-Regular.ttf "$latin" &
subset NotoSans-Bold.ttf "$latin" &
subset NotoSansDevanagari-Regular.ttf "$devanagari,$latin" &
subset NotoSansDevanagari-Bold.ttf "$devanagari,$latin" &
subset NotoColorEmoji.ttf "U+200D,U+FE0F,U+20E3" &
wait

# One data package, loaded by the page before the game starts.
# (Its reminder to link with -sFORCE_FILESYSTEM is answered in src/app/CMakeLists.txt.)
python3 /usr/share/emscripten/tools/file_packager.py "$out/lightbulb.data" --preload "$stage/game@/game" \
  --js-output="$out/lightbulb-data.js" --no-node 2> >(grep -v FORCE_FILESYSTEM >&2)
cp "$build/src/app/lightbulb.js" "$build/src/app/lightbulb.wasm" "$root/src/app/web/index.html" "$out/"

echo "web-stage: $out"
for f in index.html lightbulb.js lightbulb.wasm lightbulb-data.js lightbulb.data; do
  printf '  %-18s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(gzip -9c "$out/$f" | wc -c)"
done
