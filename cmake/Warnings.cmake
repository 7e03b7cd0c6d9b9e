# Warnings for our own targets; third-party headers come in as system includes.
function(tarra_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wno-unused-parameter>)
  if(TARRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
