#!/usr/bin/env bash
# Writes the benchmark text into a folder: the German fortunes of the
# Debian package fortunes-de, every file once, without the "%" separators,
# as fortunes-de.txt (UTF-8), fortunes-de.850 (code page 850, what the
# program reads under the C locale) and fortunes-de.850.utf8 (the same text
# back in UTF-8, what it reads under a UTF-8 locale). Fetches the package
# when it is missing.
# Usage: scripts/bench-text.sh folder
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lexicon="$root/.deps/lexicon"
work="${1:?usage: bench-text.sh folder}"
mkdir -p "$work"

[ -d "$lexicon/fortunes-de" ] || "$root/scripts/fetch-lexicon.sh" >&2
text="$work/fortunes-de.txt"
find "$lexicon/fortunes-de/usr/share/games/fortunes/de" -type f ! -name '*.dat' | LC_ALL=C sort |
  xargs cat | grep -v '^%$' > "$text"
iconv -f UTF-8 -t CP850//TRANSLIT "$text" > "$work/fortunes-de.850" 2>/dev/null ||
  iconv -c -f UTF-8 -t CP850 "$text" > "$work/fortunes-de.850"
iconv -f CP850 -t UTF-8 "$work/fortunes-de.850" > "$work/fortunes-de.850.utf8"
