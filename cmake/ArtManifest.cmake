# Writes the list of every picture of art/manifest (atlas, base name, frames) and of its sound
# banks as a C++ header, which the game checks the names it spells out against when it compiles.
#   cmake -DMANIFEST=art/manifest -DOUT=<build>/generated/ArtManifest.h -P ArtManifest.cmake
# The header is rewritten only when its text changes, so an edit of a painter's options or a text
# in the manifest recompiles nothing.
file(READ "${MANIFEST}" content)
# Only the first three fields are read; list separators and brackets in the texts are dropped
# before the lines become a CMake list.
string(REGEX REPLACE "[][;\\\\]" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

set(rows "")
set(sounds "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  endif()
  if(line MATCHES "^sound[ \t]+([A-Za-z][A-Za-z0-9_]*)[ \t]+([0-9]+)[ \t]*$")
    string(APPEND sounds "    {\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_2}},\n")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+([A-Za-z][A-Za-z0-9_]*)[ \t]+([0-9]+)[ \t]")
    message(FATAL_ERROR "${MANIFEST}:${number}: expected: atlas name frames ...")
  endif()
  set(row "    {\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\", ${CMAKE_MATCH_3}")
  # Frames numbered from another first number (first=N among the painter's options).
  if(line MATCHES "^[^|]*[ \t,]first=([0-9]+)")
    string(APPEND row ", ${CMAKE_MATCH_1}")
  endif()
  string(APPEND rows "${row}},\n")
endforeach()

set(text "// Made from art/manifest by cmake/ArtManifest.cmake when the game is built.
#pragma once

#include <string_view>

namespace tolka::art {

struct ManifestPicture {
    std::string_view atlas;  // game1, game2, map, intro, char, adfree, bitmap or web
    std::string_view name;   // base name; sub-textures add a four-digit frame number
    int frames;
    int first = 0;           // number of the first frame
};

inline constexpr ManifestPicture MANIFEST[] = {
${rows}};

// The sounds <bank>0 ... <bank>(count - 1).
struct ManifestSounds {
    std::string_view bank;
    int count;
};

inline constexpr ManifestSounds SOUNDS[] = {
${sounds}};

}  // namespace tolka::art
")

if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
