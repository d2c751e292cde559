# Writes the manual page of cryva-answers from its template, with the list of
# answer keys taken from the program's own catalogue (cryva-answers keys
# --json), so that the page never lists the keys by hand.
# Run as: cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -P ManKeys.cmake
execute_process(COMMAND "${PROGRAM}" keys --json
  OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} keys --json failed: ${status}")
endif()

# A text as one roff line: backslashes escaped, no request at its start.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  set(${out} "\\&${text}" PARENT_SCOPE)
endfunction()

string(JSON count LENGTH "${json}" keys)
math(EXPR last "${count} - 1")
set(entries "")
foreach(i RANGE ${last})
  string(JSON key GET "${json}" keys ${i} key)
  string(JSON kind GET "${json}" keys ${i} kind)
  string(JSON value GET "${json}" keys ${i} newFileValue)
  string(JSON caption GET "${json}" keys ${i} caption)
  string(JSON help GET "${json}" keys ${i} help)
  if(value STREQUAL "")
    set(value "empty")
  endif()
  roff_text(line "${kind}; a new file: ${value}. ${caption}: ${help}")
  string(APPEND entries ".TP\n.B ${key}\n${line}\n")
endforeach()

file(READ "${TEMPLATE}" page)
string(REPLACE "@CRYVA_KEYS@\n" "${entries}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
