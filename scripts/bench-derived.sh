#!/usr/bin/env bash
# Check of the dictionaries (not a test): whether the headwords derived from
# the large word lists change a word that the dictionaries find without
# them. Builds a second finder dictionary without the derived headwords,
# runs the finder over the whole fortunes-de text with each, and compares
# the word records (source, state, class, headword, translation, number,
# person, verb form, gender, cases) word by word. Prints the words found
# without the derived headwords that come out different with them, by
# frequency; exit code 1 when there is one that is not now read as itself.
#
# Needs a build with the real dictionaries (scripts/setup.sh).
# Usage: scripts/bench-derived.sh [build folder]     (default: build)
# Words now read as a headword of their own text (a name the lists added for
# that very word) are counted apart; any other change is a fault.
# SHOW=N in the environment lists the N commonest other changes (default 40).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$build/bench/derived"
unfound="$build/data/lexicon/gorvan-unfound"
mkdic="$build/tools/gorvan-mkdic"
for f in "$build/bin/basedede.dic" "$unfound" "$mkdic"; do
  [ -e "$f" ] || { echo "bench-derived: $f is missing; build with -DGORVAN_LEXICON=ON first" >&2; exit 1; }
done
mkdir -p "$work/plain" "$work/bin"

"$root/scripts/bench-text.sh" "$work"

# The entry text without the derived headwords, and its dictionary beside
# the build's other data files.
prefixes=()
[ -f "$root/data/prefde.pre" ] && prefixes=(--prefixes "$root/data/prefde.pre")
python3 "$root/tools/lexicon/mklexicon.py" --sources "$root/.deps/lexicon" \
  --closed "$root/data/lexicon/closed-de.txt" --out "$work/plain" "${prefixes[@]}" --no-derived
for f in "$build/bin"/*; do
  case "$(basename "$f")" in
    basedede.dic) ;;
    *) [ -f "$f" ] && ln -sf "$f" "$work/bin/" ;;
  esac
done
"$mkdic" --time=0 --type=C --language=DE --alphabet=43 --depth=3 --version=2.11 --input=cp850 \
  "--description=German words, forms and classes" "$work/plain/basedede.txt" "$work/bin/basedede.dic" >/dev/null

# The finder's records of the whole text under each set of dictionaries.
records() {
  (cd "$work" && LC_ALL=C VQBIN="$1" setsid -w "$unfound" fortunes-de.850 "fortunes-de.$2.out" 0 "$2.records" \
    < /dev/null > "$2.unfound" 2>/dev/null)
}
records "$work/bin" plain
records "$build/bin" derived
grep -E '^found:' "$work/plain.unfound" | sed 's/^/without the derived headwords: /'
grep -E '^found:' "$work/derived.unfound" | sed 's/^/with them: /'
python3 "$root/tools/lexicon/records_diff.py" --show "${SHOW:-40}" "$work/plain.records" "$work/derived.records"
