#!/usr/bin/env bash
# Runs every test of a sanitizer build (AddressSanitizer with leak checking, and
# UndefinedBehaviorSanitizer): run-sanitized-tests.sh BUILD_DIR.
set -euo pipefail
build_dir=${1:-build-sanitize}
root=$(cd "$(dirname "$0")/.." && pwd)

# The GL driver is loaded when a context is made and unloaded before the leak check, which
# would leave its allocations nameless and unsuppressible. Loaded up front it stays for the
# whole run, so what it keeps is still reachable at exit and its frames carry its name.
preload=()
egl=$(ldconfig -p | awk '/libEGL_mesa\.so\.0 /{print $NF; exit}')
[ -n "$egl" ] && preload+=("$egl")
for dri in /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$dri" ] && preload+=("$dri") && break
done
if [ ${#preload[@]} -gt 0 ]; then
  export LD_PRELOAD="$(IFS=:; echo "${preload[*]}")${LD_PRELOAD:+:$LD_PRELOAD}"
fi

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize/lsan-gl-driver.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

cd "$build_dir"
ctest --output-on-failure
