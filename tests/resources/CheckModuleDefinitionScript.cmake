# Runs resources/ModuleDefinition.cmake on module definitions that fit and on malformed ones:
# cmake -DSCRIPT=ModuleDefinition.cmake -DWORK=folder -P CheckModuleDefinitionScript.cmake
# Fails, naming each case that went wrong, when a good file does not give its constants or a
# malformed one is not refused with its line and reason.
cmake_minimum_required(VERSION 3.20)

file(MAKE_DIRECTORY "${WORK}")
set(definition "${WORK}/case.def")
set(header "${WORK}/case.h")

function(run text)
  file(WRITE "${definition}" "${text}")
  file(REMOVE "${header}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DINPUT=${definition}" "-DOUTPUT=${header}" -P "${SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_constants text name description)
  run("${text}")
  if(NOT result EQUAL 0)
    message(SEND_ERROR "refused:\n${text}\n${output}")
    return()
  endif()
  file(READ "${header}" constants)
  foreach(expected "moduleName = \"${name}\";" "moduleDescription = \"${description}\";")
    string(FIND "${constants}" "${expected}" found)
    if(found EQUAL -1)
      message(SEND_ERROR "no ${expected} for:\n${text}\nin:\n${constants}")
    endif()
  endforeach()
endfunction()

function(expect_refusal text line reason)
  run("${text}")
  string(FIND "${output}" "case.def:${line}: ${reason}" found)
  if(result EQUAL 0 OR found EQUAL -1 OR EXISTS "${header}")
    message(SEND_ERROR "not refused with \"case.def:${line}: ${reason}\":\n${text}\n${output}")
  endif()
endfunction()

expect_constants("NAME POLYDSAV\nDESCRIPTION 'SCRNSAVE Polydra'\n" "POLYDSAV" "SCRNSAVE Polydra")
expect_constants("; comment\r\nname  Saver ; the module\r\nEXETYPE WINDOWS\r\nEXPORTS\r\n    Something @1\r\nDescription \"A 'saver'; with a semicolon\"\r\n"
                 "Saver" "A 'saver'; with a semicolon")
# The constants are C++ literals: a backslash and a double quote are escaped.
expect_constants("NAME A\nDESCRIPTION 'back\\slash \"quoted\"'" "A" "back\\\\slash \\\"quoted\\\"")

expect_refusal("DESCRIPTION 'x'\n" 1 "no NAME statement")
expect_refusal("NAME A\n" 1 "no DESCRIPTION statement")
expect_refusal("" 0 "no NAME statement")
expect_refusal("NAME\nDESCRIPTION 'x'" 1 "NAME without a module name")
expect_refusal("NAME A\nNAME B\n" 2 "NAME given twice")
expect_refusal("NAME A\nDESCRIPTION x\n" 2 "DESCRIPTION needs a quoted text")
expect_refusal("NAME A\nDESCRIPTION 'x\n" 2 "unterminated DESCRIPTION text")
expect_refusal("NAME A\nDESCRIPTION 'x' y\n" 2 "text after the DESCRIPTION's closing quote")
expect_refusal("NAME A\nDESCRIPTION 'x'\nDESCRIPTION 'y'" 3 "DESCRIPTION given twice")
