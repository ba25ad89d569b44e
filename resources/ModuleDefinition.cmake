# Reads a module definition (.def) at build time and writes its NAME and DESCRIPTION as C++
# constants: cmake -DINPUT=file.def -DOUTPUT=file.h -P ModuleDefinition.cmake
#
#     NAME         POLYDSAV
#     DESCRIPTION  'SCRNSAVE Polydra'
#
# Only NAME and DESCRIPTION are read, once each; every other statement is skipped, and so is a
# line that starts with a blank (an entry of a statement such as EXPORTS). Keywords match
# without regard to case; ';' outside quotes starts a comment; the description is quoted with
# ' or ". A file that does not fit fails with "file:LINE: message" and writes nothing.
cmake_minimum_required(VERSION 3.20)

set(blanks " \t\r")

# The reason goes out as one line of its own: FATAL_ERROR would indent and wrap it.
function(fail line reason)
  message(NOTICE "${INPUT}:${line}: ${reason}")
  message(FATAL_ERROR "malformed module definition")
endfunction()

# The line up to a ';' that is outside quotes.
function(without_comment line out)
  string(LENGTH "${line}" length)
  set(quote "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${line}" ${at} 1 c)
    if(NOT "${quote}" STREQUAL "")
      if("${c}" STREQUAL "${quote}")
        set(quote "")
      endif()
    elseif("${c}" STREQUAL "'" OR "${c}" STREQUAL "\"")
      set(quote "${c}")
    elseif("${c}" STREQUAL ";")
      string(SUBSTRING "${line}" 0 ${at} line)
      break()
    endif()
    math(EXPR at "${at} + 1")
  endwhile()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# The first word of text, and what follows it with the blanks around the word skipped.
function(take_word text word_out rest_out)
  string(REGEX REPLACE "^[${blanks}]+" "" text "${text}")
  string(REGEX MATCH "^[^${blanks}]+" word "${text}")
  string(LENGTH "${word}" word_length)
  string(SUBSTRING "${text}" ${word_length} -1 rest)
  string(REGEX REPLACE "^[${blanks}]+" "" rest "${rest}")
  set(${word_out} "${word}" PARENT_SCOPE)
  set(${rest_out} "${rest}" PARENT_SCOPE)
endfunction()

# The text as the inside of a C++ string literal.
function(cxx_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" text)
set(line_number 0)
set(have_name FALSE)
set(have_description FALSE)
string(LENGTH "${text}" text_length)
set(at 0)
while(at LESS text_length)
  string(SUBSTRING "${text}" ${at} -1 remaining)
  string(FIND "${remaining}" "\n" newline)
  if(newline EQUAL -1)
    string(LENGTH "${remaining}" newline)
  endif()
  string(SUBSTRING "${remaining}" 0 ${newline} line)
  math(EXPR at "${at} + ${newline} + 1")
  math(EXPR line_number "${line_number} + 1")

  if("${line}" MATCHES "^[${blanks}]" OR "${line}" STREQUAL "")
    continue()
  endif()
  without_comment("${line}" statement)
  take_word("${statement}" keyword rest)
  string(TOUPPER "${keyword}" keyword)
  if(keyword STREQUAL "NAME")
    if(have_name)
      fail(${line_number} "NAME given twice")
    endif()
    take_word("${rest}" name ignored)
    if("${name}" STREQUAL "")
      fail(${line_number} "NAME without a module name")
    endif()
    set(have_name TRUE)
  elseif(keyword STREQUAL "DESCRIPTION")
    if(have_description)
      fail(${line_number} "DESCRIPTION given twice")
    endif()
    string(SUBSTRING "${rest}" 0 1 quote)
    if(NOT ("${quote}" STREQUAL "'" OR "${quote}" STREQUAL "\""))
      fail(${line_number} "DESCRIPTION needs a quoted text")
    endif()
    string(SUBSTRING "${rest}" 1 -1 quoted)
    string(FIND "${quoted}" "${quote}" close)
    if(close EQUAL -1)
      fail(${line_number} "unterminated DESCRIPTION text")
    endif()
    string(SUBSTRING "${quoted}" 0 ${close} description)
    math(EXPR after "${close} + 1")
    string(SUBSTRING "${quoted}" ${after} -1 trailing)
    if(NOT "${trailing}" MATCHES "^[${blanks}]*$")
      fail(${line_number} "text after the DESCRIPTION's closing quote")
    endif()
    set(have_description TRUE)
  endif()
endwhile()
if(NOT have_name)
  fail(${line_number} "no NAME statement")
endif()
if(NOT have_description)
  fail(${line_number} "no DESCRIPTION statement")
endif()

cxx_literal("${name}" name_literal)
cxx_literal("${description}" description_literal)
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${input_name} at build time; do not edit.
#pragma once

#include <string_view>

// The module's name and the description the system lists the saver by.
inline constexpr std::string_view moduleName = ${name_literal};
inline constexpr std::string_view moduleDescription = ${description_literal};
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
