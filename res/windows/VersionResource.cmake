# Writes the Windows resource script (icons and version information) from the program's
# version record, so the record in res/VersionInfo.cpp stays the one place it is kept.
#
#   glyndora_write_version_rc(<output .rc>)
#
# Also runs as a script, to look at the result on any system:
#   cmake -DOUTPUT=/tmp/glyndora.rc -P res/windows/VersionResource.cmake

set(GLYNDORA_RC_DIR "${CMAKE_CURRENT_LIST_DIR}")
get_filename_component(GLYNDORA_VERSION_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../VersionInfo.cpp" ABSOLUTE)

function(glyndora_write_version_rc output)
  file(READ "${GLYNDORA_VERSION_SOURCE}" text)

  # The record: {fileVersion}, {productVersion}, fileOS, fileType, language, codePage.
  # (CMake's regular expressions hold at most nine groups, so it is read in two steps.)
  set(quad "\\{([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)\\}")
  string(REGEX MATCH "${quad}, *${quad}" versions "${text}")
  if(NOT versions)
    message(FATAL_ERROR "No version record found in ${GLYNDORA_VERSION_SOURCE}")
  endif()
  set(RC_FILEVERSION "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4}")
  set(RC_PRODUCTVERSION "${CMAKE_MATCH_5},${CMAKE_MATCH_6},${CMAKE_MATCH_7},${CMAKE_MATCH_8}")
  string(FIND "${text}" "${versions}" at)
  string(LENGTH "${versions}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" ${at} -1 rest)
  string(REGEX MATCH "^, *([A-Za-z0-9_]+), *([A-Za-z0-9_]+), *(0x[0-9A-Fa-f]+|[0-9]+), *([0-9]+)" tail "${rest}")
  if(NOT tail)
    message(FATAL_ERROR "Version record in ${GLYNDORA_VERSION_SOURCE} not understood")
  endif()
  set(RC_FILEOS "${CMAKE_MATCH_1}")
  set(RC_FILETYPE "${CMAKE_MATCH_2}")
  math(EXPR language "${CMAKE_MATCH_3}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR codepage "${CMAKE_MATCH_4}" OUTPUT_FORMAT HEXADECIMAL)
  set(RC_LANGUAGE "${language}")
  set(RC_CODEPAGE "${codepage}")
  # The block name: language and code page as eight hex digits, "040904B0".
  math(EXPR block "(${CMAKE_MATCH_3} << 16) | ${CMAKE_MATCH_4}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${block}" 2 -1 block)
  string(TOUPPER "${block}" block)
  string(LENGTH "${block}" length)
  while(length LESS 8)
    string(PREPEND block "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(RC_BLOCK "${block}")

  # The strings, in the order the record keeps them; a resource string ends with its NUL.
  string(REGEX MATCHALL "\\{\"[A-Za-z]+\", *\"[^\"]*\"\\}" pairs "${text}")
  set(RC_STRINGS "")
  foreach(pair IN LISTS pairs)
    string(REGEX MATCH "\\{\"([A-Za-z]+)\", *\"([^\"]*)\"\\}" _ "${pair}")
    string(APPEND RC_STRINGS "      VALUE \"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\\0\"\n")
  endforeach()
  if(RC_STRINGS STREQUAL "")
    message(FATAL_ERROR "No version strings found in ${GLYNDORA_VERSION_SOURCE}")
  endif()

  configure_file("${GLYNDORA_RC_DIR}/glyndora.rc.in" "${output}" @ONLY NEWLINE_STYLE CRLF)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT OUTPUT)
    message(FATAL_ERROR "Usage: cmake -DOUTPUT=<file.rc> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  glyndora_write_version_rc("${OUTPUT}")
endif()
