# rotab_win32_gui(TARGET)
#
# Makes TARGET a native Windows window program as we hand it to users: one
# .exe that runs from any folder with nothing beside it.
#
#  - A window program (-mwindows): no console window opens beside it.
#  - Linked statically (-static): the C++ runtime, libgcc and winpthread are
#    inside the .exe, so it imports only DLLs that every Windows has (kernel32,
#    user32, gdi32, msvcrt, ...); scripts/check-package.sh checks that.
#  - The ANSI functions (CreateWindowExA, SetWindowTextA, ...): UNICODE stays
#    undefined, so the plain Windows names are the "A" ones and every text
#    handed to Windows is the roster's own CP932 bytes, unconverted. That
#    assumes the system code page is 932, as on a Japanese Windows: elsewhere
#    the texts show garbled until "Language for non-Unicode programs" is set
#    to Japanese. _MBCS makes <tchar.h> and <mbstring.h> step through
#    double-byte characters.
#  - Windows 7 and later (_WIN32_WINNT 0x0601); lean headers, no min/max
#    macros.
#
# Source literals stay UTF-8 (the compiler's default); a text that goes to
# Windows is either a CP932 byte string ("\x83\x8d...") or converted at the
# edge, never a UTF-8 literal handed to an "A" function.
function(rotab_win32_gui target)
  if(NOT WIN32)
    message(FATAL_ERROR "rotab_win32_gui(${target}): a native Windows program needs a Windows "
                        "target (the MinGW-w64 cross build: cmake/mingw-w64-x86_64.cmake)")
  endif()
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  target_compile_definitions(${target} PRIVATE _MBCS WIN32_LEAN_AND_MEAN NOMINMAX STRICT
                                               _WIN32_WINNT=0x0601 WINVER=0x0601)
  target_compile_options(${target} PRIVATE -UUNICODE -U_UNICODE)
  if(MINGW)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  elseif(MSVC)
    set_target_properties(${target} PROPERTIES MSVC_RUNTIME_LIBRARY
                                               "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
endfunction()
