#!/usr/bin/env bash
# Stages the store screenshots: each scene's replay, in each language and at each size, played headless on
# a fresh preference store, then one contact sheet of them all.
#
#     make-screenshots.sh GAME CONTACT_SHEET OUT
#
# writes OUT/<size>/<language>/<scene>.png and OUT/contact-sheet.png. LB_SHOT_SIZES and LB_SHOT_LANGUAGES
# (space-separated) narrow the run; JOBS runs that many games at once (default 4).
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 GAME CONTACT_SHEET OUT" >&2
  exit 2
fi
game=$1 sheet=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
sizes=${LB_SHOT_SIZES:-1080x1920 1242x2688}
languages=${LB_SHOT_LANGUAGES:-EN IDN INDIA BRA}
jobs=${JOBS:-4}

# Each scene: its replay (NN-name.replay beside this script), where the run starts (empty: the loading
# screen, as a player's start; MODE:LEVEL: that level, as --start opens it) and its caption on the sheet.
scenes=(
  "01-loading||Loading"
  "02-home||Home"
  "03-mid-play|main:17|Mid-play"
  "04-win|main:12|Win"
)
# The stored value of each language (CurrentLanguage) and its name on the sheet; the replay checks that the
# game reads the language back.
declare -A language_value=([EN]=0 [IDN]=1 [INDIA]=2 [BRA]=3)
declare -A language_name=([EN]=English [IDN]=Indonesian [INDIA]=Hindi [BRA]=Portuguese)
# The answer to the first start's advert question, stored as if the player had given it ("no"), so that
# its popup never covers a scene.
consent_key=ADS_PERSONALISED
consent_popup=PopupConsent
# No banner or interstitial advert: the stand-in's panels would cover the scenes.
ads=rewarded=always,interstitial=never,banner=never

for size in $sizes; do
  [[ $size =~ ^[1-9][0-9]{1,4}x[1-9][0-9]{1,4}$ ]] || { echo "make-screenshots: bad size \"$size\"" >&2; exit 2; }
done
for language in $languages; do
  [ -n "${language_value[$language]+set}" ] || { echo "make-screenshots: no language \"$language\"" >&2; exit 2; }
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "make-screenshots: JOBS must be a whole number, not \"$jobs\"" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One scene in one language at one size, on a preference store of its own.
stage() {
  local size=$1 language=$2 scene=$3 start=$4
  local run="$work/$size-$language-$scene" shot="$out/$size/$language/$scene.png"
  mkdir -p "$run" "$out/$size/$language"
  rm -f "$shot"
  cat >"$run/prefs.json" <<EOF
{"format": "lightbulb-prefs", "version": 1, "floats": {}, "strings": {},
 "ints": {"CurrentLanguage": ${language_value[$language]}, "$consent_key": 0}}
EOF
  {
    echo "expect language $language"
    echo "expect pref $consent_key 0"
    cat "$here/$scene.replay"
    echo "expect language $language"
    echo "expect no-popup $consent_popup"
  } >"$run/staging.replay"
  local args=(--headless --size "$size" --data-dir "$run" --ads "$ads" --replay "$run/staging.replay"
              --screenshot "$shot")
  if [ -n "$start" ]; then args+=(--start "$start"); fi
  if ! "$game" "${args[@]}" >"$run/log" 2>&1 || [ ! -s "$shot" ]; then
    echo "make-screenshots: $scene in $language at $size failed:" >&2
    tail -n 20 "$run/log" >&2
    return 1
  fi
  echo "  $shot"
}

pids=()
for size in $sizes; do
  for language in $languages; do
    for entry in "${scenes[@]}"; do
      IFS='|' read -r scene start caption <<<"$entry"
      stage "$size" "$language" "$scene" "$start" &
      pids+=($!)
      if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || { wait; exit 1; }
        pids=("${pids[@]:1}")
      fi
    done
  done
done
for pid in "${pids[@]}"; do wait "$pid" || { wait; exit 1; }; done

rows=()
for language in $languages; do
  rows+=(--row "$language"$'\n'"${language_name[$language]}")
  for size in $sizes; do
    for entry in "${scenes[@]}"; do
      IFS='|' read -r scene start caption <<<"$entry"
      rows+=("$caption $size=$out/$size/$language/$scene.png")
    done
  done
done
"$sheet" "$out/contact-sheet.png" --title "Lightbulb: store screenshots" "${rows[@]}"
echo "  $out/contact-sheet.png"
