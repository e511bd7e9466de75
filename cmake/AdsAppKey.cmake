# The ad-mediation application key: a build setting of 8 lower-case hexadecimal digits.
#
# Included by the build, it checks LB_ADS_APP_KEY at configure time. Run as a script
# (cmake -DLB_ADS_APP_KEY=... -P AdsAppKey.cmake) it checks that one value and fails the same way.

function(lb_check_ads_app_key key)
  if(NOT key MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
    string(LENGTH "${key}" length)
    message(FATAL_ERROR "LB_ADS_APP_KEY must be 8 lower-case hexadecimal digits, like 3f9a1c7e; "
                        "the value given (${length} characters) is not")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  lb_check_ads_app_key("${LB_ADS_APP_KEY}")
endif()
