# The warnings every target of the game is built with, from one interface target.
# GRAVLAN_WERROR (on in `make test`) turns them into errors.
option(GRAVLAN_WERROR "Treat the game's warnings as errors" OFF)

if(NOT TARGET gravlan_warnings)
    add_library(gravlan_warnings INTERFACE)
    if(MSVC)
        target_compile_options(gravlan_warnings INTERFACE /W4 /permissive- $<$<BOOL:${GRAVLAN_WERROR}>:/WX>)
    else()
        target_compile_options(gravlan_warnings INTERFACE
            -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wold-style-cast
            $<$<BOOL:${GRAVLAN_WERROR}>:-Werror>)
    endif()
endif()
