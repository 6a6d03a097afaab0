# Flags every target of ours shares. Floating point must give the same bits on every
# platform: no contraction into fused multiply-adds, never fast-math.
add_library(mergewave_flags INTERFACE)
target_compile_options(mergewave_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -ffp-contract=off -fno-fast-math)
if(MERGEWAVE_WERROR)
  target_compile_options(mergewave_flags INTERFACE -Werror)
endif()
if(MERGEWAVE_SANITIZE)
  target_compile_options(mergewave_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(mergewave_flags INTERFACE -fsanitize=address,undefined)
endif()
if(MERGEWAVE_FUZZ)
  # Every library is instrumented for the fuzzer; only the fuzz targets link its main().
  target_compile_options(mergewave_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(mergewave_flags INTERFACE -fsanitize=address,undefined)
endif()
