# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for orlith-tool

set -l commands check dump convert export search help
complete -c orlith-tool -f
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a check -d 'Check a file and count its items'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a dump -d 'List the items, or print JSON'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a convert -d 'Convert between .orl, .json and .opml; read .md, .ctd, .ctb'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a export -d 'Write text, Markdown, HTML or OPML'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a search -d 'List the items a search finds'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -a help -d 'Show the help'
complete -c orlith-tool -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'Show the version'
complete -c orlith-tool -s h -l help -d 'Show the help'
complete -c orlith-tool -n "__fish_seen_subcommand_from check dump convert export search" -F
complete -c orlith-tool -n "__fish_seen_subcommand_from dump search" -s j -l json -d 'Print JSON'
complete -c orlith-tool -n "__fish_seen_subcommand_from convert" -l to -x -a 'orl json opml' -d 'Format of OUT'
complete -c orlith-tool -n "__fish_seen_subcommand_from convert export" -l from -x -a 'orl json opml md ctd ctb' -d 'Format of the input'
complete -c orlith-tool -n "__fish_seen_subcommand_from export" -s f -l format -x -a 'text markdown html opml' -d 'Output format'
complete -c orlith-tool -n "__fish_seen_subcommand_from export" -s n -l numbers -d 'Number the items'
complete -c orlith-tool -n "__fish_seen_subcommand_from export" -l no-numbers -d 'Do not number the items'
complete -c orlith-tool -n "__fish_seen_subcommand_from search" -s t -l titles -d 'Search titles only'
complete -c orlith-tool -n "__fish_seen_subcommand_from search" -l titles-and-text -d 'Search titles and texts'
complete -c orlith-tool -n "__fish_seen_subcommand_from search" -s a -l any-word -d 'One term is enough'
complete -c orlith-tool -n "__fish_seen_subcommand_from search" -s w -l whole-word -d 'Whole words only'
complete -c orlith-tool -n "__fish_seen_subcommand_from search" -l match-case -d 'Tell case apart'
complete -c orlith-tool -n "__fish_seen_subcommand_from help" -a "$commands"
