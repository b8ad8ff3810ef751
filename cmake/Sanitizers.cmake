# Optional AddressSanitizer + UndefinedBehaviorSanitizer build (LeakSanitizer comes with ASan).
#
# Included before the project's own subdirectories, so every target defined afterwards (the
# game, its libraries and tests) is compiled and linked instrumented; Qt and the other system
# libraries are used as installed. Configure with -DLAMPIRO_SANITIZE=ON in a separate build folder.
option(LAMPIRO_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer" OFF)

if(LAMPIRO_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "LAMPIRO_SANITIZE needs GCC or Clang")
    endif()
    set(lampiro_sanitize_flags
        -fsanitize=address,undefined
        -fno-omit-frame-pointer
        # Undefined behaviour ends the run: a report that scrolls past a passing test is lost.
        -fno-sanitize-recover=undefined)
    add_compile_options(${lampiro_sanitize_flags})
    add_link_options(${lampiro_sanitize_flags})
endif()

# ThreadSanitizer, for the start-up's threads (make tsan), in a build folder of its own; the
# two cannot share one build.
option(LAMPIRO_TSAN "Build with ThreadSanitizer" OFF)

if(LAMPIRO_TSAN)
    if(MSVC OR LAMPIRO_SANITIZE)
        message(FATAL_ERROR "LAMPIRO_TSAN needs GCC or Clang and a build without LAMPIRO_SANITIZE")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
