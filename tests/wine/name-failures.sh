# Sourced by the Wine harness scripts: a step that fails says which, and
# how. Wine's own messages are kept quiet, and a Windows test that failed
# with no word was otherwise a bare "Failed".
set -E
trap 'echo "${0##*/}: line $LINENO: $BASH_COMMAND: exit code $?" >&2' ERR
