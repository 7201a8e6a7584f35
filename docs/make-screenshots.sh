#!/bin/sh
# Makes the screenshots of the README and of the desktop metadata from the
# program itself: installs the build into a scratch prefix, fills a sample
# collection with pelmora-cli, starts the installed Pelmora under a virtual
# display and photographs its windows. Needs xvfb, xdotool and imagemagick.
#   docs/make-screenshots.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
# A French collector's decimal comma and dates, whatever this machine speaks.
mkdir "$scratch/locale"
localedef -i fr_FR -f UTF-8 "$scratch/locale/fr_FR.UTF-8" 2>/dev/null || true
export LOCPATH="$scratch/locale" LC_ALL=fr_FR.UTF-8 LANGUAGE=fr
export PELMORA_HOME="$scratch/home"
cli="$scratch/prefix/bin/pelmora-cli"

# Photos of the sample items, drawn here so that nothing comes from elsewhere.
photo() { # NAME FILL TEXT
  convert -size 480x480 xc:white -fill "$2" -stroke '#8a5f1c' -strokewidth 10 \
    -draw 'circle 240,240 240,40' -fill '#fbe39a' -stroke none -font DejaVu-Sans-Bold \
    -pointsize 110 -gravity center -annotate +0+0 "$3" "$scratch/$1.png"
}
photo franc '#c9c9c9' '1 F'
photo euro '#e8b53a' '2 €'
photo cent '#c98a4b' '10 c'

for folder in Euros Francs Timbres Billets; do "$cli" mkdir "$folder" >/dev/null; done
"$cli" mkdir "Commémoratives" --parent Euros >/dev/null
add() { "$cli" add "$@" >/dev/null; }
add Euros --type "2 euros" --year 2002 --etat "Superbe" --pays France --cote "3,50" \
  --photo1 "$scratch/euro.png" --remarks "Arbre de vie"
add Euros --type "2 euros" --year 2007 --etat "Splendide" --pays Allemagne --cote "4,00" --quantity 2 \
  --photo1 "$scratch/euro.png" --remarks "Traité de Rome"
add Euros --type "1 euro" --year 1999 --etat "Très beau" --pays Espagne --cote "1,80" \
  --photo1 "$scratch/euro.png"
add Euros --type "10 cents" --year 2001 --etat "Bon" --pays Italie --cote "0,40" --quantity 5 \
  --photo1 "$scratch/cent.png"
add Euros --type "50 cents" --year 2010 --etat "Superbe" --pays Belgique --cote "1,20" \
  --photo1 "$scratch/cent.png" --remarks "Roi Albert II"
add Francs --type "1 franc" --year 1960 --etat "Très beau" --cote "2,00" --photo1 "$scratch/franc.png" \
  --remarks "Semeuse"
add Francs --type "5 francs" --year 1971 --etat "Beau" --cote "3,00" --photo1 "$scratch/franc.png"
add Timbres --type "Marianne" --year 1945 --etat "Neuf" --cote "6,50"
add Billets --type "50 francs" --year 1992 --etat "Superbe" --cote "25,00" --remarks "Saint-Exupéry"

# No tip of the day over the window.
printf '[Software]\nPelmora\\General\\Tips=0\n' > "$PELMORA_HOME/Pelmora.ini"

export XDG_RUNTIME_DIR="$scratch/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  set -eu
  out=$1; program=$2
  "$program" &
  pid=$!
  # The id of the first window whose title matches, once it is shown.
  window() {
    for i in $(seq 1 100); do
      win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
      [ -n "$win" ] && echo "$win" && return
      sleep 0.2
    done
    echo "no window \"$1\"" >&2
    exit 1
  }
  main=$(window "Pelmora [0-9]")
  xdotool windowmove "$main" 0 0 windowsize "$main" 1000 640
  sleep 1
  # The second item of the list, whose photo then shows below it.
  xdotool mousemove 300 176 click 1
  sleep 1
  import -window "$main" "$out/fenetre-principale.png"
  # F2: the editor of a new item.
  xdotool key F2
  editor=$(window "Ajouter un élément")
  sleep 1
  import -window "$editor" "$out/ajouter-un-element.png"
  xdotool key Escape
  sleep 1
  xdotool windowfocus --sync "$main"
  # F4: the statistics of the collection.
  xdotool key F4
  stats=$(window "^Statistiques")
  sleep 2
  import -window "$stats" "$out/statistiques.png"
  kill $pid
' sh "$out" "$scratch/prefix/bin/Pelmora"
ls "$out"/*.png
