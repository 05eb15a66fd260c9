# Writes fields.js: the lists of web/fields.h as the page's script names
# them, QnsFields.FACT.ERROR and so on, each entry numbered by its place as
# bindings.cpp numbers it. Only the names are read: a list is a line
# "#define QNS_<LIST>(X) \" and its entries the lines "X(<NAME>, ..." after
# it, up to the first line that does not end in a backslash.
#
# Variables: HEADER, OUT.
cmake_minimum_required(VERSION 3.25)

foreach(v HEADER OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "fields.cmake: ${v} is not set")
  endif()
endforeach()

# The header as a list of lines, its continuation backslashes marked (a
# backslash would escape CMake's list separator).
file(READ ${HEADER} text)
string(REPLACE ";" "," text "${text}")
string(REPLACE "\\\n" "@CONTINUED@\n" text "${text}")
string(REPLACE "\\" "/" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(list "")
set(lists "")
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#define QNS_([A-Z0-9_]+)\\(X\\)")
    set(list ${CMAKE_MATCH_1})
    set(n 0)
    set(entries "")
  elseif(line MATCHES "^[ \t]*X\\(([A-Z0-9_]+),")
    if(list STREQUAL "")
      message(FATAL_ERROR "fields.cmake: ${HEADER}: an entry outside a list: ${line}")
    endif()
    list(APPEND entries "${CMAKE_MATCH_1}")
    math(EXPR n "${n} + 1")
  elseif(NOT list STREQUAL "")
    message(FATAL_ERROR "fields.cmake: ${HEADER}: list ${list} ends on a line that is no entry: ${line}")
  endif()
  if(NOT list STREQUAL "" AND NOT line MATCHES "@CONTINUED@$")
    if(n EQUAL 0)
      message(FATAL_ERROR "fields.cmake: ${HEADER}: list ${list} has no entry")
    endif()
    list(JOIN entries " " joined)
    string(APPEND body "  ${list}: '${joined}',\n")
    list(APPEND lists ${list})
    set(list "")
  endif()
endforeach()
if(lists STREQUAL "")
  message(FATAL_ERROR "fields.cmake: ${HEADER} has no list")
endif()

# Each list's names in order, numbered as the script loads.
file(WRITE ${OUT}.new "// The module's numbered fields and codes by name, written by the build from
// web/fields.h (web/fields.cmake): each name's number is its place in its list,
// as bindings.cpp numbers it.
'use strict';
const QnsFields = Object.fromEntries(Object.entries({
${body}}).map(([list, names]) => [list, Object.fromEntries(names.split(' ').map((name, i) => [name, i]))]));
if (typeof module !== 'undefined') module.exports = QnsFields;
")
file(RENAME ${OUT}.new ${OUT})
