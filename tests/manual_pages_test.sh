#!/usr/bin/env bash
# The manual pages as man shows them:
#   manual_pages_test.sh README EDITOR_PAGE [EXPORT_PAGE EXPORT_PROGRAM]
# No warning from groff; every key of the README's shortcut table in tevun-editor(1), every
# option of `tevun-export --help` in tevun-export(1); every list item and every example on a
# line of its own.
set -eu
readme=$1
editor_page=$2
export_page=${3:-}
export_program=${4:-}

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# What a reader sees in an 80-column terminal, each line without its indent and with the
# justification's extra blanks taken out.
render() {
    MANWIDTH=80 LC_ALL=C.UTF-8 man -E UTF-8 -l "$1" | sed 's/^ *//; s/  */ /g'
}

# Whether a line of the rendered text is TEXT, or begins with it and a blank.
begins_line() {
    TEXT=$1 awk '$0 == ENVIRON["TEXT"] || index($0, ENVIRON["TEXT"] " ") == 1 { found = 1 }
                 END { exit !found }' <<<"$2"
}

# The list items (the tags of tagged paragraphs) and the examples of a page, one a line, as man
# shows them: a macro's arguments joined as the font macros join them, the escapes used here read.
items_and_examples() {
    awk '
    function unescape(s) {
        gsub(/\\-/, "-", s); gsub(/\\f[BIRP]/, "", s); gsub(/\\&/, "", s); gsub(/\\ /, " ", s)
        gsub(/\\\(mu/, "×", s)
        return s
    }
    function tag(line,    macro, rest, n, parts, i, c, quoted, started, current, out, joint) {
        if (line !~ /^\./)
            return unescape(line)
        macro = line; sub(/ .*/, "", macro)
        rest = substr(line, length(macro) + 2)
        n = 0; current = ""; quoted = 0; started = 0
        for (i = 1; i <= length(rest); i++) {
            c = substr(rest, i, 1)
            if (c == "\\") { current = current c substr(rest, ++i, 1); started = 1; continue }
            if (c == "\"") { quoted = !quoted; started = 1; continue }
            if (c == " " && !quoted) {
                if (started) parts[++n] = current
                current = ""; started = 0; continue
            }
            current = current c; started = 1
        }
        if (started) parts[++n] = current
        joint = (macro == ".B" || macro == ".I") ? " " : ""
        out = parts[1]
        for (i = 2; i <= n; i++) out = out joint parts[i]
        return unescape(out)
    }
    after_tp { print "item\t" tag($0); after_tp = 0; next }
    /^\.TP/ { after_tp = 1; next }
    /^\.EX/ { example = 1; next }
    /^\.EE/ { example = 0; next }
    example { line = unescape($0); sub(/^ */, "", line); gsub(/  */, " ", line); print "example\t" line }
    ' "$1"
}

# No warning of any kind from groff, as man runs it.
check_warnings() {
    local warnings
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -E UTF-8 -l "$1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$1"): groff warns:"$'\n'"$warnings"
}

check_items_and_examples() {
    local page=$1 text=$2 kind value
    while IFS=$'\t' read -r kind value; do
        if [ "$kind" = example ]; then
            grep -qxF -- "$value" <<<"$text" || fail "$(basename "$page"): the example line '$value' is not a line of its own"
        else
            begins_line "$value" "$text" || fail "$(basename "$page"): the item '$value' does not begin a line"
        fi
    done < <(items_and_examples "$page")
}

check_warnings "$editor_page"
editor_text=$(render "$editor_page")
check_items_and_examples "$editor_page" "$editor_text"

# The README's shortcut table: each row's keys begin a line, as an item of their own, and each
# key is in the text.
rows=$(awk '/^\| Keys \| Where \| What \|/ { table = 1; getline; next }
            table && !/^\|/ { exit }
            table { split($0, cells, "|"); gsub(/^ +| +$/, "", cells[2]); print cells[2] }' "$readme")
[ -n "$rows" ] || fail "no shortcut table in $readme"
while read -r keys; do
    begins_line "$keys" "$editor_text" || fail "tevun-editor(1) has no item '$keys'"
    while read -r key; do
        grep -qF -- "$key" <<<"$editor_text" || fail "tevun-editor(1) does not name $key"
    done < <(sed 's/, /\n/g' <<<"$keys")
done <<<"$rows"

if [ -n "$export_page" ]; then
    check_warnings "$export_page"
    export_text=$(render "$export_page")
    check_items_and_examples "$export_page" "$export_text"
    help=$("$export_program" --help)
    options=$(awk '/^[A-Z]/ { options = $1 == "OPTIONS"; next }
                   options && $1 ~ /^--/ { print $1 }' <<<"$help")
    [ -n "$options" ] || fail "tevun-export --help lists no options"
    while read -r option; do
        begins_line "$option" "$export_text" || fail "tevun-export(1) has no item for $option"
    done <<<"$options"
    # The examples the help shows in one line each, the page too.
    examples=$(awk '/^[A-Z]/ { examples = $1 == "EXAMPLES"; next }
                    examples && $1 == "tevun-export" { sub(/^ */, ""); print }' <<<"$help")
    [ -n "$examples" ] || fail "tevun-export --help shows no examples"
    while read -r example; do
        grep -qxF -- "$example" <<<"$export_text" || fail "tevun-export(1) lacks the example line '$example'"
    done <<<"$examples"
fi

[ "$failed" -eq 0 ] && echo "ok: the manual pages"
exit "$failed"
