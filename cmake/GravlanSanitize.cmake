# The sanitizer build: every target built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and every test that CTest runs given the options and suppressions that go with them.

# gravlan_enable_sanitizers(SUPPRESSIONS file)
# Instruments everything compiled from here on; any undefined behaviour ends the process.
function(gravlan_enable_sanitizers)
    cmake_parse_arguments(ARG "" "SUPPRESSIONS" "" ${ARGN})
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # CTest reads this file before it starts any test and hands its environment down to all
    # of them, also those registered with a plain add_test.
    set(environmentScript ${CMAKE_BINARY_DIR}/sanitizer_environment.cmake)
    file(WRITE ${environmentScript}
        # GCC 12's leak checker misreads the dynamic TLS blocks that glibc 2.36 hands out through
        # __tls_get_addr (a block "at 0xb88" when Qt's image conversion threads have come and
        # gone) and its tracer crashes at exit; it keeps to the static TLS when told not to
        # follow that call.
        "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:detect_stack_use_after_return=1:abort_on_error=0:intercept_tls_get_addr=0\")\n"
        "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions=${ARG_SUPPRESSIONS}:print_suppressions=0\")\n"
        # With GLib's event loop, GCC 12's leak checker crashes at exit on the dynamic TLS
        # that GLib's modules leave behind; Qt's own event loop behaves alike for the game.
        "set(ENV{QT_NO_GLIB} 1)\n")
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${environmentScript})
endfunction()
