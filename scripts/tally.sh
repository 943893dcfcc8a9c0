# Sourced: reading a GoogleTest program's log for its counts.
#   gtest_counts LOG STATUS   prints "PASSED FAILED"; a non-zero exit status with no failed test
#                             (a crash, a timeout, nothing run) counts as one failure
gtest_counts() {
  local p f
  p=$(grep -aoE '^\[  PASSED  \] [0-9]+' "$1" | grep -oE '[0-9]+$' | tail -n1)
  f=$(grep -aoE '^\[  FAILED  \] [0-9]+ tests?,' "$1" | grep -oE '[0-9]+' | tail -n1)
  p=${p:-0}
  f=${f:-0}
  if [ "$2" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  echo "$p $f"
}
