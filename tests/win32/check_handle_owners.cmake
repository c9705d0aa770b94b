# No file of the Win32 toolkit makes a GDI or USER handle by itself: every creating call lies in
# win32_handles.cpp (or, for the common controls' icons, common_controls.cpp, and for the
# libraries screen readers need, accessibility_libraries.cpp), which hands the
# handle to an owner that frees it, so that the handle counts of the toolkit's tests see it.
# Usage: cmake -DSOURCES=form/win32 -P check_handle_owners.cmake
cmake_minimum_required(VERSION 3.25)
set(creatingCalls CreateCompatibleBitmap CreateDIBSection CreateBitmap CreateCompatibleDC CreateDCW
    CreateFontIndirectW CreateFontW CreateSolidBrush CreatePen CreateRectRgn CreateIconIndirect CreateMenu
    CreatePopupMenu LoadImageW LoadIconWithScaleDown CopyImage GetDC GetWindowDC BeginPaint LoadLibraryW)
set(owners win32_handles.cpp common_controls.cpp accessibility_libraries.cpp)
file(GLOB sources ${SOURCES}/*.cpp ${SOURCES}/*.h)
set(found "")
foreach(source ${sources})
    get_filename_component(name ${source} NAME)
    if(name IN_LIST owners)
        continue()
    endif()
    file(STRINGS ${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        foreach(call ${creatingCalls})
            if(line MATCHES "(^|[^A-Za-z_])${call}[ \t]*\\(")
                string(APPEND found "\n  ${name}:${number}: ${call}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "handles made outside their owners (win32_handles.h):${found}")
endif()
