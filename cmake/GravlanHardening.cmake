# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all), for the
# targets that make up the game: fortified C library calls, a strong stack protector, format string
# checks, relocations read-only and bound at start, and a position-independent executable.

# Lets POSITION_INDEPENDENT_CODE decide the link as well (-pie), not only the compile.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# gravlan_harden(targets...)
# ELF only (Linux): the linker options are the GNU linker's for ELF. _FORTIFY_SOURCE needs the
# optimiser, so a Debug build goes without it, and so does the sanitizer build, whose own checks
# of the same calls make it pointless.
function(gravlan_harden)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    foreach(target ${ARGN})
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat -Werror=format-security)
        if(NOT GRAVLAN_SANITIZE)
            target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
        endif()
    endforeach()
endfunction()
