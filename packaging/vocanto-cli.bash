# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for vocanto-cli: its commands, their options and the values of the options
# that take one of a few words; files elsewhere. A test holds it to the programs' --help.

_vocanto_cli() {
    local cur prev words cword
    _init_completion || return

    local command="" sub="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                elif [[ $command == dict && -z $sub ]]; then
                    sub=${words[i]}
                fi
                ;;
        esac
    done

    case "$prev" in
        --language)
            COMPREPLY=($(compgen -W 'mother foreign both' -- "$cur"))
            return
            ;;
        --side)
            COMPREPLY=($(compgen -W 'mother foreign' -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W 'cp1252 utf-8' -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'tsv kvtml anki' -- "$cur"))
            return
            ;;
        --keys)
            COMPREPLY=($(compgen -W 'up down pgup pgdn home end' -- "$cur"))
            return
            ;;
        --data)
            _filedir -d
            return
            ;;
        --input | --kvtml | --output | -o)
            _filedir
            return
            ;;
        --today | --user | --back | --title | --select | --mother | --foreign)
            return
            ;;
    esac

    local options
    case "$command" in
        "") options='--help --version' ;;
        show | inventory) options='--help --today' ;;
        import) options='--help --today --format --mother --foreign' ;;
        resave) options='--help --today --user' ;;
        train) options='--help --data --written --oral --language --today --porcelain' ;;
        export) options='--help --today --utf8 --format' ;;
        stats) options='--help --today --back' ;;
        merge) options='--help --today --output --no-backup' ;;
        dict)
            case "$sub" in
                "") options='--help' ;;
                make) options='--help --title --encoding --input --kvtml --mother --foreign' ;;
                list | show) options='--help' ;;
                pick) options='--help --side --keys' ;;
                add) options='--help --side --keys --today --no-check --all --select' ;;
            esac
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'show resave train dict import export stats inventory merge' -- "$cur"))
    elif [[ $command == dict && -z $sub ]]; then
        COMPREPLY=($(compgen -W 'make list show pick add' -- "$cur"))
    elif [[ $command == dict && $sub == list ]]; then
        _filedir -d
    else
        _filedir
    fi
} && complete -F _vocanto_cli vocanto-cli
