# Sourced by the scripts that build an earlier revision beside this tree:
#   base_tree NAME REVISION
# checks REVISION out in a worktree at $work/tree, with work=build/NAME (inside the build
# folder, where nothing else cleans up behind our back), and removes both when the script
# exits; a revision that does not exist ends the script with status 2.
base_tree() {
  work="$PWD/build/$1"
  base_tree_cleanup() {
    git worktree remove --force "$work/tree" >/dev/null 2>&1 || true
    rm -rf "$work"
    git worktree prune
  }
  base_tree_cleanup
  mkdir -p "$work"
  trap base_tree_cleanup EXIT
  git worktree add --detach "$work/tree" "$2" >/dev/null 2>&1 ||
    { echo "${1//_/ }: no revision '$2'" >&2; exit 2; }
}
