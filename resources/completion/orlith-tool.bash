# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for orlith-tool

_orlith_tool()
{
    local cur prev words cword
    _init_completion || return

    local commands="check dump convert export search help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        -f | --format)
            COMPREPLY=($(compgen -W "text markdown html opml" -- "$cur"))
            return
            ;;
        --from)
            COMPREPLY=($(compgen -W "orl json opml md ctd ctb" -- "$cur"))
            return
            ;;
        --to)
            COMPREPLY=($(compgen -W "orl json opml" -- "$cur"))
            return
            ;;
    esac

    local options="--help"
    case $command in
        dump) options+=" --json" ;;
        convert) options+=" --from --to" ;;
        export) options+=" --format --numbers --no-numbers --from" ;;
        search) options+=" --titles --titles-and-text --any-word --whole-word --match-case --json" ;;
        help)
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
        check | dump | search) _filedir '@(orl|ORL)' ;;
        *) _filedir '@(orl|ORL|json|JSON|opml|OPML|txt|md|MD|markdown|MARKDOWN|ctd|CTD|ctb|CTB|html)' ;;
    esac
}
complete -F _orlith_tool orlith-tool
