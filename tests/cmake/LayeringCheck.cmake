# The layering check of cmake/Layering.cmake, run on small source trees: a clean one passes, and each
# forbidden include fails naming the file, its line and the include.
set(tree ${WORK}/layering-src)

function(write_tree)
  file(REMOVE_RECURSE ${tree})
  foreach(folder platform foundation input core ui levels/dragdrop app)
    file(MAKE_DIRECTORY ${tree}/${folder})
  endforeach()
  file(WRITE ${tree}/platform/Engine.h "#pragma once\n#include <SDL.h>\n#include \"platform/scene/Object.h\"\n")
  file(WRITE ${tree}/input/InputHandler.cpp "#include \"core/LevelItem.h\"\n")
  file(WRITE ${tree}/levels/dragdrop/Level1.cpp "// Level 1.\n#include \"core/LevelItem.h\"\n#include <vector>\n")
  file(WRITE ${tree}/app/Game.cpp "#include \"core/LevelManager.h\"\n#include \"levels/dragdrop/Level1.h\"\n")
endfunction()

function(check expect_ok expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLB_SOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "a clean tree was refused: ${error}")
  endif()
  if(NOT expect_ok)
    if(result EQUAL 0)
      message(FATAL_ERROR "a forbidden include was let through (${expected})")
    endif()
    string(FIND "${error}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "expected \"${expected}\" in: ${error}")
    endif()
  endif()
endfunction()

write_tree()
check(TRUE "")

file(WRITE ${tree}/foundation/Observer.h "#pragma once\n\n#include \"core/LevelManager.h\"\n")
check(FALSE "src/foundation/Observer.h:3: #include \"core/LevelManager.h\": src/foundation/ may include platform/, foundation/ only")

write_tree()
file(APPEND ${tree}/levels/dragdrop/Level1.cpp "#include \"core/LevelManager.h\"\n")
check(FALSE "src/levels/dragdrop/Level1.cpp:4: #include \"core/LevelManager.h\": src/levels/ reports through core/LevelItem.h")

write_tree()
file(WRITE ${tree}/ui/ScreenGame.cpp "#include \"levels/dragdrop/Level1.h\"\n")
check(FALSE "src/ui/ScreenGame.cpp:1: #include \"levels/dragdrop/Level1.h\": src/ui/ may include")

write_tree()
file(WRITE ${tree}/core/LevelItem.cpp "#include \"core/LevelItem.h\"\n#include <box2d/box2d.h>\n")
check(FALSE "src/core/LevelItem.cpp:2: #include <box2d/box2d.h>: only src/platform/ sees SDL and Box2D")

write_tree()
file(WRITE ${tree}/input/InputManager.cpp "#include \"core/DataGame.h\"\n")
check(FALSE "src/input/InputManager.cpp:1: #include \"core/DataGame.h\"")
