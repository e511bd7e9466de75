# The installed game, from a temporary prefix under WORK (cmake -DMODE=... -DBUILD=<build> -DWORK=<dir>
# -DAPP_ID=<id> -P InstallCheck.cmake):
#   install   installs BUILD into WORK/prefix afresh and checks what went where: the game, its content and
#             level bundle, the menu entry, the store description and the icon, all named by APP_ID;
#   run       starts the installed game headless by its menu entry's Exec line, from outside the build tree:
#             it must find its content and bundle in the prefix, win a level, keep its saves in the
#             player's own data folder and write nothing into the prefix; its content must check clean;
#   validate  runs the desktop's validators on the menu entry and the store description.
set(prefix ${WORK}/prefix)
set(desktop ${prefix}/share/applications/${APP_ID}.desktop)
set(metainfo ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
set(icon_sizes 16 22 24 32 48 64 128 256 512)

function(fail text)
  message(FATAL_ERROR "${text}")
endfunction()

function(expect_file path)
  if(NOT EXISTS ${path} OR IS_DIRECTORY ${path})
    fail("not installed: ${path}")
  endif()
endfunction()

# The value of `key` in the menu entry.
function(desktop_value key out_var)
  file(STRINGS ${desktop} lines REGEX "^${key}=")
  if(NOT lines)
    fail("${desktop}: no ${key}= line")
  endif()
  list(GET lines 0 line)
  string(REGEX REPLACE "^${key}=" "" value "${line}")
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(check_install)
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    fail("cmake --install failed: ${error}")
  endif()
  foreach(file bin/lightbulb share/lightbulb/content/startup.json share/lightbulb/content/localization.csv
          share/lightbulb/content/solutions/main-01.replay share/lightbulb/data/levelBundle
          share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    expect_file(${prefix}/${file})
  endforeach()
  expect_file(${desktop})
  expect_file(${metainfo})
  if(EXISTS ${prefix}/share/lightbulb/content/levels/.gitkeep)
    fail("the source tree's placeholder files are installed")
  endif()

  # Each PNG is as large as its folder says (the width and height of its header).
  foreach(size IN LISTS icon_sizes)
    set(png ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    expect_file(${png})
    file(READ ${png} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 magic)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
      fail("${png}: expected a ${size}x${size} PNG, got ${width}x${height} (header ${header})")
    endif()
  endforeach()

  # One name throughout: the menu entry's icon, the description's id and the entry it launches.
  desktop_value(Icon icon)
  desktop_value(Categories categories)
  if(NOT icon STREQUAL APP_ID)
    fail("${desktop}: Icon=${icon}, expected the installed icon ${APP_ID}")
  endif()
  if(NOT categories STREQUAL "Game;LogicGame;")
    fail("${desktop}: Categories=${categories}, expected Game;LogicGame;")
  endif()
  file(READ ${metainfo} xml)
  if(NOT xml MATCHES "<id>${APP_ID}</id>" OR
     NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    fail("${metainfo}: expected the id ${APP_ID} launching ${APP_ID}.desktop")
  endif()
endfunction()

function(check_run)
  # Started from a folder of its own, with a home of its own, as from the desktop's menu.
  set(home ${WORK}/home)
  set(run ${WORK}/run)
  file(REMOVE_RECURSE ${home} ${run})
  file(MAKE_DIRECTORY ${home} ${run})
  file(GLOB_RECURSE before LIST_DIRECTORIES true ${prefix}/*)

  desktop_value(Exec exec)
  separate_arguments(exec UNIX_COMMAND "${exec}")
  list(FILTER exec EXCLUDE REGEX "^%")  # field codes: the menu passes no files
  list(POP_FRONT exec program)
  if(NOT IS_ABSOLUTE ${program})
    set(program ${prefix}/bin/${program})
  endif()
  expect_file(${program})
  file(REAL_PATH ${prefix} real_prefix)
  set(content ${real_prefix}/share/lightbulb/content)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data
            ${program} ${exec} --headless --size 540x960 --start main:1
            --replay ${content}/solutions/main-01.replay --dump-state ${run}/state.json
    WORKING_DIRECTORY ${run} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    fail("the installed game failed (${result}):\n${out}${log}")
  endif()
  string(CONCAT expected "Content from ${content}; level bundle from ${real_prefix}/share/lightbulb/data; "
                "saves in ${home}/data/Lightbulb/Lightbulb/")
  string(FIND "${log}" "${expected}" at)
  if(at LESS 0)
    fail("expected the line \"${expected}\" in the log:\n${log}")
  endif()
  file(READ ${run}/state.json state)
  string(JSON highest GET "${state}" progress main highest)
  if(NOT highest EQUAL 1)
    fail("main level 1 was not won from the installed bundle (highest passed: ${highest}):\n${log}")
  endif()
  expect_file(${home}/data/Lightbulb/Lightbulb/prefs.json)
  file(GLOB_RECURSE after LIST_DIRECTORIES true ${prefix}/*)
  if(NOT before STREQUAL after)
    fail("the game wrote into its install prefix")
  endif()

  execute_process(COMMAND ${program} --validate WORKING_DIRECTORY ${run}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE log)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^${content}: [0-9]+ files checked, 0 errors")
    fail("the installed content does not check clean (${result}):\n${out}${log}")
  endif()
endfunction()

function(check_validators)
  find_program(desktop_file_validate desktop-file-validate)
  find_program(appstreamcli appstreamcli)
  if(NOT desktop_file_validate OR NOT appstreamcli)
    message("skipped: the validators are not installed (packages desktop-file-utils and appstream)")
    return()
  endif()
  # Warnings and hints count too: the entry should say nothing a desktop would complain about.
  execute_process(COMMAND ${desktop_file_validate} ${desktop} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR out)
    fail("desktop-file-validate ${desktop} (${result}):\n${out}")
  endif()
  foreach(check "validate;${metainfo}" "validate-tree;${prefix}")
    execute_process(COMMAND ${appstreamcli} ${check} --no-net RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
      list(JOIN check " " shown)
      fail("appstreamcli ${shown} (${result}):\n${out}")
    endif()
  endforeach()
endfunction()

if(MODE STREQUAL "install")
  check_install()
elseif(MODE STREQUAL "run")
  check_run()
elseif(MODE STREQUAL "validate")
  check_validators()
else()
  fail("MODE must be install, run or validate")
endif()
