# bash completion for cryva-answers: its commands, each command's options,
# file names where a file is wanted and, after `new`, the answer keys that the
# editor has a control for.
_cryva_answers() {
    local cur prev command i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    command=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -o | --from | --groups | --at) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done

    case $prev in
        --from | --groups)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        -o)
            if [[ $command == batch ]]; then
                COMPREPLY=($(compgen -d -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            return
            ;;
        --at)
            return
            ;;
    esac

    local options files=yes
    case $command in
        "")
            COMPREPLY=($(compgen -W "check show new batch diff enrollment-line --help --version" -- "$cur"))
            return
            ;;
        check) options="--groups --json --help" ;;
        show) options="--help" ;;
        new)
            options="--from --force -o --help"
            files=
            ;;
        batch) options="--from --groups -o --dry-run --keep-going --force --help" ;;
        diff) options="--defaults --json --help" ;;
        enrollment-line) options="--at --help" ;;
        *) return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == new ]]; then
        local keys="Silent= Enrollment= ForceEnrollment= Encryption= ForceEncryption=
            InstallBigfix= username= password= PostEncryptionApp= PALIXrun=
            DeleteTemporaryAnswerFile= RARarID= CXGroup= CXSubgroup= CXAffiliated=
            CXPrimaryUser= CXMultiUser= CXOwned= CXCorlanWork= CXProhibited=
            CXRestricted= SharedComputerType= BigfixRun= SupressEncryptionReboot=
            PINorPassword= CreateBitlockerRecoveryPartition= VLRE="
        COMPREPLY=($(compgen -W "$keys" -- "$cur"))
        # A key is completed up to its equals sign; the value follows it.
        compopt -o nospace 2>/dev/null
    elif [[ -n $files ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -F _cryva_answers cryva-answers
