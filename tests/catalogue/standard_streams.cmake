# The catalogue through standard output and standard input: the rebuild written to standard
# output must equal the committed file byte for byte, and the checker reading standard input
# must pass that file and still see the line ends of one that has "\r\n".
# cmake -DRUN=<emulator, may be empty> -DGENERATE=<program> -DCHECK=<program> -DRECIPE=<file>
#       -DCATALOGUE=<file> -DWORK=<folder> -P standard_streams.cmake
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${RUN} ${GENERATE} --rebuild=${RECIPE}
    OUTPUT_FILE ${WORK}/rebuilt.txt RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "catalogue_generate --rebuild to standard output: exit ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/rebuilt.txt ${CATALOGUE}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the rebuild written to standard output differs from ${CATALOGUE}")
endif()

file(READ ${CATALOGUE} text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${WORK}/crlf.txt "${text}")
foreach(case IN ITEMS "${CATALOGUE};0" "${WORK}/crlf.txt;1")
    list(GET case 0 input)
    list(GET case 1 expected)
    execute_process(COMMAND ${RUN} ${CHECK} --quiet -
        INPUT_FILE ${input} OUTPUT_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL expected)
        message(FATAL_ERROR "catalogue_check - < ${input}: exit ${status}, not ${expected}\n${report}")
    endif()
endforeach()
