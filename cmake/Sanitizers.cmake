# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer for the test configuration.
# Every UB report aborts so that ctest sees it as a failure. GCC leaves a float converted out of
# its integer type's range out of "undefined": it is asked for by name.
if(TARRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(TARRA_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "fuzz targets need clang (configure with CXX=clang++)")
  endif()
  # The library is instrumented for coverage; only the fuzz executables link the fuzzer's main.
  # No report may be recoverable: a fuzz run that printed one and went on would be called clean.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
