#!/usr/bin/env bash
# The manual page against the program's --help: each long option --help lists
# has exactly one entry in OPTIONS and the manual describes no option --help
# lacks; EXIT STATUS gives the codes of --help's "Exit status" and no other,
# each entry naming the same example statuses (130, 143...). Each fault is
# one line that says which option or status is missing where.
# Usage: manual_test.sh PROGRAM MANUAL
set -euo pipefail
program=$1
manual=$2
help=$("$program" --help)

# The long options --help defines: the lines indented by two spaces.
help_options=$(sed -nE 's/^  (-[a-zA-Z],)?(--[a-z][a-z-]*).*/\2/p' <<<"$help" | sort -u)
# --help's exit statuses: "  CODE  text" under "Exit status:", with the
# numbers its text cites (130 for SIGINT...).
help_exit=$(sed -n '/^Exit status:/,$p' <<<"$help" | tail -n +2)
help_codes=$(sed -nE 's/^  ([0-9]+( \+ n)?)  .*/\1/p' <<<"$help_exit")

# The manual's sections, by name, without the comment lines.
section() {  # NAME: the lines between .SH NAME and the next .SH
  awk -v name="$1" '/^\.SH / { on = ($0 == ".SH " name || $0 == ".SH \"" name "\"") ; next }
    on && !/^\.\\"/' "$manual"
}
# An entry's tag is the line after .TP; its long options, with \- as -.
tags() { section "$1" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }'; }
manual_options=$(tags OPTIONS | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort)
manual_codes=$(tags "EXIT STATUS" | sed -E 's/^\.B[IR]? *//; s/^"(.*)"$/\1/')

faults=()
for option in $help_options; do
  count=$(grep -cxF -- "$option" <<<"$manual_options" || true)
  ((count == 1)) && continue
  if ((count == 0)); then
    faults+=("$option is in --help but has no entry in the manual's OPTIONS ($manual): add a .TP entry for it")
  else
    faults+=("$option has $count entries in the manual's OPTIONS ($manual): keep one")
  fi
done
for option in $(uniq <<<"$manual_options"); do
  grep -qxF -- "$option" <<<"$help_options" ||
    faults+=("$option has an entry in the manual's OPTIONS ($manual) but --help does not list it")
done

while read -r code; do
  [[ -n $code ]] || continue
  if ! grep -qxF -- "$code" <<<"$manual_codes"; then
    faults+=("exit status '$code' is in --help but not in the manual's EXIT STATUS ($manual)")
    continue
  fi
  # The numbers --help cites for this status appear in the manual's entry.
  help_text=$(awk -v c="$code" 'index($0, "  " c "  ") == 1 { on = 1; print substr($0, length(c) + 3); next }
    on && /^  [0-9]/ { exit } on { print }' <<<"$help_exit")
  entry=$(section "EXIT STATUS" | awk -v c="$code" '
    tag { sub(/^\.B[IR]? */, ""); gsub(/"/, ""); on = ($0 == c); tag = 0; next }
    /^\.TP/ { tag = 1; on = 0; next } on { print }')
  for number in $(grep -oE '\b[0-9]+\b' <<<"$help_text" || true); do
    grep -qw -- "$number" <<<"$entry" ||
      faults+=("exit status '$code': --help cites $number, the manual's entry ($manual) does not")
  done
done <<<"$help_codes"
while read -r code; do
  [[ -n $code ]] || continue
  grep -qxF -- "$code" <<<"$help_codes" ||
    faults+=("exit status '$code' is in the manual's EXIT STATUS ($manual) but not in --help")
done <<<"$manual_codes"

[[ -n $help_options && -n $help_codes ]] || faults+=("no options or no exit statuses found in --help")
if ((${#faults[@]})); then
  printf 'manual_test: %s\n' "${faults[@]}" >&2
  exit 1
fi
echo "manual_test: $(wc -w <<<"$help_options") options and $(wc -l <<<"$help_codes") exit statuses agree"
