# One call per test layer: lampiro_test_layer() builds <name>_tests and lets ctest list every case.
#
#   lampiro_test_layer(<name> SOURCES <file>... [LIBRARIES <target>...]
#                      [QT | OWN_MAIN] [SANITIZE] [NO_PRETTY_VALUES] [PREFIX <prefix>]
#                      [ENVIRONMENT <VAR=value>] [TIMEOUT <seconds>] [FILTER <gtest filter>])
#
# QT runs the cases under the game's Qt application object (tests/support's Qt test main), which
# always uses Qt's offscreen platform; OWN_MAIN leaves main() to the layer; otherwise GoogleTest's own main
# is used and no Qt is touched, so a layer without QT builds with any C++20 compiler, a cross
# compiler included. SANITIZE labels the cases "sanitize" for `make sanitize` and adds the
# program to the sanitize_tests target. Cases are named "<prefix>.<Suite>.<Case>"; the prefix
# is the layer's name unless PREFIX gives another. FILTER registers only the cases it matches.
include_guard(GLOBAL)
include(GoogleTest)

# Registers the cases of an existing test program once more, e.g. under other settings; LABEL
# labels them for ctest -L.
#   lampiro_discover_layer(<target> PREFIX <prefix> [SANITIZE] [NO_PRETTY_VALUES]
#                          [ENVIRONMENT <VAR=value>] [TIMEOUT s] [FILTER <gtest filter>] [LABEL l])
function(lampiro_discover_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SANITIZE;NO_PRETTY_VALUES" "PREFIX;TIMEOUT;FILTER;LABEL" "ENVIRONMENT")
    set(options)
    if(arg_NO_PRETTY_VALUES)
        list(APPEND options NO_PRETTY_VALUES)
    endif()
    if(arg_FILTER)
        list(APPEND options TEST_FILTER ${arg_FILTER})
    endif()
    set(properties)
    if(arg_ENVIRONMENT)
        # gtest_discover_tests() splits a property value at every ";" on its way to the test
        # script, so a second variable would silently be lost: allow only one.
        list(LENGTH arg_ENVIRONMENT variables)
        if(variables GREATER 1)
            message(FATAL_ERROR "${target}: ENVIRONMENT takes one VAR=value (gtest_discover_tests would drop the rest)")
        endif()
        list(APPEND properties ENVIRONMENT ${arg_ENVIRONMENT})
    endif()
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()
    if(arg_SANITIZE)
        list(APPEND properties LABELS sanitize)
        set_property(GLOBAL APPEND PROPERTY LAMPIRO_SANITIZE_TARGETS ${target})
    elseif(arg_LABEL)
        list(APPEND properties LABELS ${arg_LABEL})
    endif()
    if(properties)
        gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}." DISCOVERY_TIMEOUT 30 ${options}
            PROPERTIES ${properties})
    else()
        gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}." DISCOVERY_TIMEOUT 30 ${options})
    endif()
endfunction()

function(lampiro_test_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT;OWN_MAIN;SANITIZE;NO_PRETTY_VALUES" "PREFIX;TIMEOUT;FILTER"
        "SOURCES;LIBRARIES;ENVIRONMENT")
    set(target ${name}_tests)
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE lampiro_test_support ${arg_LIBRARIES})
    if(arg_QT)
        target_link_libraries(${target} PRIVATE lampiro_qt_test_support)
    elseif(arg_OWN_MAIN)
        target_link_libraries(${target} PRIVATE GTest::gtest)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    if(NOT arg_PREFIX)
        set(arg_PREFIX ${name})
    endif()
    set(discover PREFIX ${arg_PREFIX})
    if(arg_SANITIZE)
        list(APPEND discover SANITIZE)
    endif()
    if(arg_NO_PRETTY_VALUES)
        list(APPEND discover NO_PRETTY_VALUES)
    endif()
    if(arg_TIMEOUT)
        list(APPEND discover TIMEOUT ${arg_TIMEOUT})
    endif()
    if(arg_FILTER)
        list(APPEND discover FILTER ${arg_FILTER})
    endif()
    if(arg_ENVIRONMENT)
        list(APPEND discover ENVIRONMENT ${arg_ENVIRONMENT})
    endif()
    lampiro_discover_layer(${target} ${discover})
endfunction()
