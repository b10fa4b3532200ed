# The checked run of the test command (./scripts/test --sanitize): the tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer
# overflow included) in a build folder of their own; the first report fails
# the test that made it. Sourced by scripts/test after common.sh.
#
#   --sanitize        the UI-free tests, the fuzz loops and the GUI tests
#   --sanitize=core   the UI-free tests and the fuzz loops only (CI)
#
# Extra arguments go to ctest (-R, -E, ...).
#
# NEMBRASKY_SANITIZE_BUILD_DIR names the folder (default build-sanitize),
# NEMBRASKY_FUZZ_SECONDS how long each fuzz loop runs (default 20 here).
SANITIZE_DIR="${NEMBRASKY_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"

sanitize_run() {
  local mode="$1"
  shift
  setup_places
  # -O1 and line tables only: what the checks need for exact reports (file and
  # line of every frame), built in about half the time of -O2 -g.
  local flags="-O1 -g1 -DNDEBUG"
  cmake -S "$ROOT" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEMBRASKY_SANITIZE=ON \
    -DNEMBRASKY_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags"
  case "$mode" in
    "" | core) ;;
    *) echo "Unknown checked run: --sanitize=$mode (use --sanitize or --sanitize=core)" >&2; return 2 ;;
  esac
  if [ "$mode" = core ]; then
    # The UI-free tests need neither the program nor the application library.
    cmake --build "$SANITIZE_DIR" -j"$JOBS" --target core_tests nembrasky_assets test_locales
  else
    cmake --build "$SANITIZE_DIR" -j"$JOBS"
  fi
  local checks="abort_on_error=0:strict_string_checks=1:check_initialization_order=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer_leaks.supp:print_suppressions=0"
  export NEMBRASKY_FUZZ_SECONDS="${NEMBRASKY_FUZZ_SECONDS:-20}"
  cd "$SANITIZE_DIR"
  # Each test in a process of its own; the whole of core_tests in one process
  # (state one test leaves for another) is the plain run's check, and would
  # take most of the time here. Leaks are checked in the UI-free tests.
  # The leak checker's own end-of-process scan fails in a process that
  # opened a TLS connection (GnuTLS loaded by GIO at run time): the tests
  # with certificates are checked without it.
  local tls='Certificate'
  ASAN_OPTIONS="$checks:detect_leaks=1" \
    ctest --output-on-failure -j"$JOBS" -L core -E "^CoreTestsInOneProcess\$|$tls" "$@"
  ASAN_OPTIONS="$checks:detect_leaks=0" \
    ctest --output-on-failure -j"$JOBS" -L core -R "$tls" "$@"
  [ "$mode" = core ] && return 0
  # GTK, fontconfig and the theme engines keep caches to the end of the
  # process: the GUI tests check memory errors and undefined behaviour only.
  ASAN_OPTIONS="$checks:detect_leaks=0" \
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j"$JOBS" -L gui "$@"
}
