cmake_minimum_required(VERSION 3.25)
# The game's layers point one way: the play rules (game/play/), the data managers (game/manager/)
# and the events they send (game/events/) include no view: nothing of game/ui/, game/screens/ or
# game/objects/, nor game/Game.h. A manager tells the views of a change by an event they listen
# to. Fails listing every include that breaks this.
#   cmake -DROOT=<a source tree> -P CheckLayers.cmake
set(lower manager play events)
set(views "game/(ui|screens|objects)/|game/Game\\.h")
set(broken "")
foreach(layer IN LISTS lower)
  file(GLOB_RECURSE files "${ROOT}/game/${layer}/*.h" "${ROOT}/game/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${views})")
    foreach(include IN LISTS includes)
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      string(STRIP "${include}" include)
      string(APPEND broken "  ${where}: ${include}\n")
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "game/manager, game/play and game/events include views:\n${broken}")
endif()
