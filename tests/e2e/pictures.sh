# Sourced by the end-to-end scripts that hold two builds' screenshots side by side.
# alike NAME EXPECTED ACTUAL: says whether the two pictures are the same pixel for pixel;
# fails when they are not.
alike() {
  local differing
  differing=$(compare -metric AE "$2" "$3" null: 2>&1 || true)
  if [ "$differing" != "0" ]; then
    echo "$1: $differing pixels differ"
    return 1
  fi
  echo "$1: screenshots alike pixel for pixel"
}
