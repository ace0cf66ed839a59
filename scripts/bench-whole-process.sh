#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of opening and saving a large outline, each beside its baseline, as a user
# waits for them: generated files of 100,000 and 1,000,000 items (bench/generated_outline.h),
# then the median of several runs of
#   cat FILE >/dev/null                     the bytes from the page cache
#   orlith-tool check FILE                  parse every item (and its peak memory)
#   cp FILE COPY; sync COPY                 copying the bytes to a new file on disk
#   dd if=FILE of=COPY bs=4M conv=fsync     the same, flushed by dd itself
#   orlith-tool convert FILE OUT.orl        read and save again (atomic, flushed)
#   orlith-tool export --format F FILE OUT  for text, markdown, html and opml (atomic, flushed),
#                                           with its peak memory, beside dd of its output as above
#   orlith-tool dump --json FILE >OUT.json  the JSON form to a file, beside dd of it as above
#   orlith-tool convert OUT.json NEW.orl    the JSON form read back into a document
#   orlith FILE, offscreen                  start until the first paint shows rows, then File > Exit
#                                           until the process is gone, and the resident memory then
#   orlith COPY, offscreen, File > Save      a letter typed into the text pane once rows show, then
#                                           from File > Save until the file is written and the
#                                           caption's modified mark has gone
#   grep -ci mandate FILE                   count the lines holding a word, case-insensitive
#   orlith-tool search Mandate FILE         the same word in every title and text ("Mandate" is
#                                           in none of the generated words: every string is
#                                           scanned to its end)
# and, for files of at most PRINT_ITEMS items (-p, 100,000 by default; printing is slow),
#   orlith-tool export --format text FILE   the text export
#   orlith --print-pdf OUT.pdf FILE         printing every item to a PDF, offscreen
#
#   scripts/bench-whole-process.sh [-r RUNS] [-s "SIZES"] [-w] BUILD_DIR [BUILD_DIR...]
#
# -w measures the whole-file commands of orlith-tool only (no window, search or printing).
#
# With several build folders every figure is measured for each, interleaved run by run, so a
# baseline build and a new one meet the same load. The files are written with the first build's
# generator (bench/orlith_make_outline_file), in a folder beside the first build (so on its disk,
# not a tmpfs).
set -euo pipefail

runs=5
sizes="100000 1000000"
print_items=100000
tool_only=0
while getopts "r:s:p:w" option; do
    case $option in
    r) runs=$OPTARG ;;
    s) sizes=$OPTARG ;;
    p) print_items=$OPTARG ;;
    w) tool_only=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-r RUNS] [-s SIZES] [-p PRINT_ITEMS] [-w] BUILD_DIR [BUILD_DIR...]" >&2; exit 2; }
builds=("$@")
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

work=$(mktemp -d "$(dirname "$(realpath "${builds[0]}")")/whole-process.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

now() { date +%s%N; }
# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }

# time_ns COMMAND...: the wall time of one run in nanoseconds; peak RSS (KiB) in $work/rss.
time_ns() {
    local start end
    start=$(now)
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
    end=$(now)
    echo $((end - start))
}

# dd_ns FILE: the wall time of copying FILE to a new file with dd, flushed.
dd_ns() {
    rm -f "$work/dd.copy"
    time_ns dd if="$1" of="$work/dd.copy" bs=4M conv=fsync status=none
    rm -f "$work/dd.copy"
}

# gui_run BUILD FILE: start to rows, exit, resident bytes, one line.
gui_run() {
    local start end painted exit_at resident
    start=$(now)
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
        QT_QPA_PLATFORM=offscreen ORLITH_TIME_FIRST_ROWS=1 "$1/src/gui/orlith" "$2" 2>"$work/gui.err" >/dev/null
    end=$(now)
    painted=$(awk '$1 == "rows-painted" { print $2 }' "$work/gui.err")
    exit_at=$(awk '$1 == "exit" { print $2 }' "$work/gui.err")
    resident=$(awk '$1 == "resident-bytes" { print $2 }' "$work/gui.err")
    [ -n "$painted" ] && [ -n "$exit_at" ] || { echo "no timing from $1/src/gui/orlith:" >&2; cat "$work/gui.err" >&2; exit 1; }
    echo "$((painted - start)) $((end - exit_at)) $resident"
}

# gui_save_run BUILD FILE: File > Save of a copy of FILE after one edit, in nanoseconds.
gui_save_run() {
    local saved started
    cp "$2" "$work/save.orl"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
        QT_QPA_PLATFORM=offscreen ORLITH_TIME_FIRST_ROWS=1 ORLITH_TIME_SAVE=1 "$1/src/gui/orlith" "$work/save.orl" \
        2>"$work/gui.err" >/dev/null
    started=$(awk '$1 == "save-start" { print $2 }' "$work/gui.err")
    saved=$(awk '$1 == "saved" { print $2 }' "$work/gui.err")
    [ -n "$started" ] && [ -n "$saved" ] || { echo "no save timing from $1/src/gui/orlith:" >&2; cat "$work/gui.err" >&2; exit 1; }
    [ "$(stat -c %s "$work/save.orl")" -eq $(($(stat -c %s "$2") + 1)) ] || { echo "$1: the save did not write the edit" >&2; exit 1; }
    rm -f "$work/save.orl" "$work/save.BAK"
    echo $((saved - started))
}

declare -A result
record() { result["$1|$2|$3"]=$4; } # build, size, measure, value

for size in $sizes; do
    file="$work/outline-$size.orl"
    "${builds[0]}/bench/orlith_make_outline_file" "$size" "$file"
    result["file|$size"]=$(stat -c %s "$file")
    cat "$file" >/dev/null # into the page cache
    for b in "${!builds[@]}"; do
        build=${builds[$b]}
        declare -a cat_t=() check_t=() check_rss=() cp_t=() convert_t=() rows_t=() exit_t=() gui_rss=() save_t=()
        declare -a grep_t=() search_t=() export_t=() print_t=() dd_t=() dump_json_t=() dd_json_t=() json_orl_t=()
        declare -A format_t=() format_rss=() format_dd=()
        for ((run = 0; run < runs; run++)); do
            cat_t+=("$(time_ns cat "$file")")
            check_t+=("$(time_ns "$build/src/tool/orlith-tool" check "$file")")
            check_rss+=("$(cat "$work/rss")")
            rm -f "$work/copy.orl"
            cp_t+=("$(time_ns sh -c 'cp "$1" "$2" && sync "$2"' sh "$file" "$work/copy.orl")")
            rm -f "$work/converted.orl" # a new file, as the copy is
            convert_t+=("$(time_ns "$build/src/tool/orlith-tool" convert "$file" "$work/converted.orl")")
            dd_t+=("$(dd_ns "$file")")
            for format in text markdown html opml; do
                rm -f "$work/export.$format"
                format_t[$format]+=" $(time_ns "$build/src/tool/orlith-tool" export --format "$format" "$file" "$work/export.$format")"
                format_rss[$format]+=" $(cat "$work/rss")"
                format_dd[$format]+=" $(dd_ns "$work/export.$format")"
                [ "$run" -eq 0 ] && [ "$b" -eq 0 ] && result["bytes|$size|$format"]=$(stat -c %s "$work/export.$format")
                rm -f "$work/export.$format"
            done
            dump_json_t+=("$(time_ns sh -c '"$1" dump --json "$2" >"$3"' sh "$build/src/tool/orlith-tool" "$file" "$work/dump.json")")
            dd_json_t+=("$(dd_ns "$work/dump.json")")
            rm -f "$work/json.orl"
            json_orl_t+=("$(time_ns "$build/src/tool/orlith-tool" convert "$work/dump.json" "$work/json.orl")")
            cmp -s "$work/json.orl" "$file" || { echo "$build: the JSON form did not convert back to the file" >&2; exit 1; }
            result["bytes|$size|json"]=$(stat -c %s "$work/dump.json")
            rm -f "$work/dump.json" "$work/json.orl"
            [ "$tool_only" -eq 1 ] && continue
            read -r rows exit_ns resident <<<"$(gui_run "$build" "$file")"
            rows_t+=("$rows")
            exit_t+=("$exit_ns")
            gui_rss+=("$resident")
            save_t+=("$(gui_save_run "$build" "$file")")
            # Both find nothing and so end with status 1.
            grep_t+=("$(time_ns grep -ci mandate "$file")")
            search_t+=("$(time_ns "$build/src/tool/orlith-tool" search Mandate "$file")")
            if [ "$size" -le "$print_items" ]; then
                export_t+=("$(time_ns "$build/src/tool/orlith-tool" export --format text "$file" "$work/export.txt")")
                print_t+=("$(time_ns env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
                    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
                    "$build/src/gui/orlith" --print-pdf "$work/print.pdf" "$file")")
            fi
        done
        cmp -s "$file" "$work/converted.orl" || { echo "$build: convert did not give back the file's bytes" >&2; exit 1; }
        record "$b" "$size" cat "$(printf '%s\n' "${cat_t[@]}" | median)"
        record "$b" "$size" check "$(printf '%s\n' "${check_t[@]}" | median)"
        record "$b" "$size" check_rss "$(printf '%s\n' "${check_rss[@]}" | median)"
        record "$b" "$size" cp "$(printf '%s\n' "${cp_t[@]}" | median)"
        record "$b" "$size" convert "$(printf '%s\n' "${convert_t[@]}" | median)"
        record "$b" "$size" dd "$(printf '%s\n' "${dd_t[@]}" | median)"
        for format in text markdown html opml; do
            record "$b" "$size" "export_$format" "$(printf '%s\n' ${format_t[$format]} | median)"
            record "$b" "$size" "export_${format}_rss" "$(printf '%s\n' ${format_rss[$format]} | median)"
            record "$b" "$size" "dd_$format" "$(printf '%s\n' ${format_dd[$format]} | median)"
        done
        record "$b" "$size" dump_json "$(printf '%s\n' "${dump_json_t[@]}" | median)"
        record "$b" "$size" dd_json "$(printf '%s\n' "${dd_json_t[@]}" | median)"
        record "$b" "$size" json_orl "$(printf '%s\n' "${json_orl_t[@]}" | median)"
        [ "$tool_only" -eq 1 ] && continue
        record "$b" "$size" rows "$(printf '%s\n' "${rows_t[@]}" | median)"
        record "$b" "$size" exit "$(printf '%s\n' "${exit_t[@]}" | median)"
        record "$b" "$size" gui_rss "$(printf '%s\n' "${gui_rss[@]}" | median)"
        record "$b" "$size" save "$(printf '%s\n' "${save_t[@]}" | median)"
        record "$b" "$size" grep "$(printf '%s\n' "${grep_t[@]}" | median)"
        record "$b" "$size" search "$(printf '%s\n' "${search_t[@]}" | median)"
        if [ "$size" -le "$print_items" ]; then
            record "$b" "$size" export "$(printf '%s\n' "${export_t[@]}" | median)"
            record "$b" "$size" print "$(printf '%s\n' "${print_t[@]}" | median)"
        fi
    done
done

# The resident memory of the program with a one-item outline, to tell the outline's own share.
"${builds[0]}/bench/orlith_make_outline_file" 1 "$work/one.orl"
for b in "${!builds[@]}"; do
    [ "$tool_only" -eq 1 ] && break
    declare -a empty_rss=()
    for ((run = 0; run < runs; run++)); do
        read -r _ _ resident <<<"$(gui_run "${builds[$b]}" "$work/one.orl")"
        empty_rss+=("$resident")
    done
    result["$b|empty_rss"]=$(printf '%s\n' "${empty_rss[@]}" | median)
done

set -- $sizes
small=$1
large=${!#}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }

echo "Runs: $runs (medians); files: $(for s in $sizes; do printf '%s items %s MB; ' "$s" "$((result["file|$s"] / 1000000))"; done)"
for b in "${!builds[@]}"; do
    echo
    echo "### ${builds[$b]}"
    echo
    printf '| measure |'
    for s in $sizes; do printf ' %s items |' "$s"; done
    printf ' %s / %s |\n|---|' "$large" "$small"
    for s in $sizes; do printf -- '---|'; done
    printf -- '---|\n'
    for m in cat check cp dd convert export_text dd_text export_markdown dd_markdown export_html dd_html \
        export_opml dd_opml dump_json dd_json json_orl rows exit save grep search export print; do
        case $m in
        cat) label='`cat FILE >/dev/null`' ;;
        check) label='`orlith-tool check`' ;;
        cp) label='`cp` + `sync` of the copy' ;;
        dd) label='`dd bs=4M conv=fsync` of the file (baseline)' ;;
        convert) label='`orlith-tool convert` .orl to .orl' ;;
        export_*) label="\`orlith-tool export --format ${m#export_}\` to a file" ;;
        dd_json) label='`dd bs=4M conv=fsync` of the JSON (baseline)' ;;
        dd_*) label="\`dd bs=4M conv=fsync\` of the ${m#dd_} export (baseline)" ;;
        dump_json) label='`orlith-tool dump --json` to a file' ;;
        json_orl) label='`orlith-tool convert` JSON to .orl' ;;
        rows) label='orlith: start to rows painted' ;;
        exit) label='orlith: File > Exit to process end' ;;
        save) label='orlith: File > Save after one edit, to the mark gone' ;;
        grep) label='`grep -ci mandate` (baseline)' ;;
        search) label='`orlith-tool search Mandate`' ;;
        export) label='`orlith-tool export --format text` (baseline)' ;;
        print) label='`orlith --print-pdf`' ;;
        esac
        printf '| %s |' "$label"
        for s in $sizes; do
            if [ -n "${result["$b|$s|$m"]:-}" ]; then printf ' %s s |' "$(seconds "${result["$b|$s|$m"]}")"; else printf ' |'; fi
        done
        if [ -n "${result["$b|$large|$m"]:-}" ] && [ -n "${result["$b|$small|$m"]:-}" ]; then
            printf ' %s |\n' "$(ratio "${result["$b|$large|$m"]}" "${result["$b|$small|$m"]}")"
        else
            printf ' |\n'
        fi
    done
    printf '| `orlith-tool check` peak memory |'
    for s in $sizes; do printf ' %s MiB |' "$((result["$b|$s|check_rss"] / 1024))"; done
    printf ' %s |\n' "$(ratio "${result["$b|$large|check_rss"]}" "${result["$b|$small|check_rss"]}")"
    for format in text markdown html opml; do
        printf '| `export --format %s` peak memory |' "$format"
        for s in $sizes; do printf ' %s MiB |' "$((result["$b|$s|export_${format}_rss"] / 1024))"; done
        printf ' %s |\n' "$(ratio "${result["$b|$large|export_${format}_rss"]}" "${result["$b|$small|export_${format}_rss"]}")"
    done
    printf '| output bytes: text, markdown, html, opml, json |'
    for s in $sizes; do
        printf ' %s |' "$(for f in text markdown html opml json; do printf '%s MB ' "$((result["bytes|$s|$f"] / 1000000))"; done)"
    done
    printf ' |\n'
    echo
    for s in $sizes; do
        printf -- '- %s items: check %s cat; convert %s dd; export text %s, markdown %s, html %s, opml %s their dd;' "$s" \
            "$(ratio "${result["$b|$s|check"]}" "${result["$b|$s|cat"]}")" \
            "$(ratio "${result["$b|$s|convert"]}" "${result["$b|$s|dd"]}")" \
            "$(ratio "${result["$b|$s|export_text"]}" "${result["$b|$s|dd_text"]}")" \
            "$(ratio "${result["$b|$s|export_markdown"]}" "${result["$b|$s|dd_markdown"]}")" \
            "$(ratio "${result["$b|$s|export_html"]}" "${result["$b|$s|dd_html"]}")" \
            "$(ratio "${result["$b|$s|export_opml"]}" "${result["$b|$s|dd_opml"]}")"
        printf ' dump --json %s, JSON to .orl %s dd of the JSON\n' \
            "$(ratio "${result["$b|$s|dump_json"]}" "${result["$b|$s|dd_json"]}")" \
            "$(ratio "${result["$b|$s|json_orl"]}" "${result["$b|$s|dd_json"]}")"
    done
    [ "$tool_only" -eq 1 ] && continue
    printf '| orlith: memory after opening, per item |'
    for s in $sizes; do
        printf ' %s bytes |' "$(((result["$b|$s|gui_rss"] - result["$b|empty_rss"]) / s))"
    done
    printf ' |\n'
    echo
    for s in $sizes; do
        printf -- '- %s items: check %s cat; convert %s cp+sync; File > Save %s convert; start to rows %s check; search %s grep' "$s" \
            "$(ratio "${result["$b|$s|check"]}" "${result["$b|$s|cat"]}")" \
            "$(ratio "${result["$b|$s|convert"]}" "${result["$b|$s|cp"]}")" \
            "$(ratio "${result["$b|$s|save"]}" "${result["$b|$s|convert"]}")" \
            "$(ratio "${result["$b|$s|rows"]}" "${result["$b|$s|check"]}")" \
            "$(ratio "${result["$b|$s|search"]}" "${result["$b|$s|grep"]}")"
        if [ -n "${result["$b|$s|print"]:-}" ]; then
            printf '; print-pdf %s text export' "$(ratio "${result["$b|$s|print"]}" "${result["$b|$s|export"]}")"
        fi
        printf '\n' 
    done
done
