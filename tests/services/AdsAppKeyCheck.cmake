# The configure-time check of LB_ADS_APP_KEY, run on keys of the right and of the wrong form.
foreach(key 3f9a1c7e 00000000 abcdef09)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLB_ADS_APP_KEY=${key} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the key ${key} was refused: ${error}")
  endif()
endforeach()
foreach(key "" 3F9A1C7E 3f9a1c7 3f9a1c7e0 3f9a1c7g "3f9a 1c7" "3f9a1c7e;0")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DLB_ADS_APP_KEY=${key}" -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(result EQUAL 0)
    message(FATAL_ERROR "the key \"${key}\" was accepted")
  endif()
  if(NOT error MATCHES "LB_ADS_APP_KEY must be 8 lower-case hexadecimal digits")
    message(FATAL_ERROR "the key \"${key}\" was refused without saying why: ${error}")
  endif()
endforeach()
