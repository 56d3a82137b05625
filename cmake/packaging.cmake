# The package a user takes: one portable folder "rotab" with the program, the
# sample staff list, type list and month, and a short Japanese read-me. The
# program keeps all its files beside itself, so unpacking is the whole
# installation and deleting the folder the whole removal.
#
#  - Windows (the MinGW-w64 cross build): rotab-windows-x64.zip with
#    rotab.exe, the native window program of the target rotab_win32, and the
#    read-me in CP932 with CR LF, as Notepad on a Japanese Windows reads it.
#  - Linux (the native build): rotab-linux-x86_64.tar.gz with the Qt program
#    (target rotab, which needs the system's Qt 6 Widgets and Print Support:
#    Debian's libqt6widgets6 and libqt6printsupport6), Qt's Japanese texts
#    for its own dialogs (translations/qtbase_ja.qm, taken from the build
#    machine's Qt: Debian's qt6-translations-l10n), a desktop entry for the
#    menu, and the read-me in UTF-8.
#
# `cpack` in the build directory makes the package (beside CPackConfig.cmake);
# the test package_contents makes it and checks what it holds
# (scripts/check-package.sh).
#
# Included at the end of the top CMakeLists.txt, after every program target
# exists.

set(package_dir ${CMAKE_CURRENT_LIST_DIR}/package)

if(WIN32)
  if(TARGET rotab_win32)
    set(package_program rotab_win32)
    set(package_system windows-x64)
    set(package_generator ZIP)
    set_target_properties(rotab_win32 PROPERTIES OUTPUT_NAME rotab)
  endif()
elseif(TARGET rotab)
  set(package_program rotab)
  set(package_system linux-x86_64)
  set(package_generator TGZ)
endif()

if(NOT package_program)
  message(STATUS "No package: this build makes no program to hand out")
  return()
endif()

# Everything the package holds belongs to one component, so that install rules
# of other projects built along (GoogleTest) never slip in.
install(TARGETS ${package_program} RUNTIME DESTINATION rotab COMPONENT portable)
install(FILES ${PROJECT_SOURCE_DIR}/sample/list1.txt ${PROJECT_SOURCE_DIR}/sample/list2.txt
              ${PROJECT_SOURCE_DIR}/sample/smpl.dat
        DESTINATION rotab COMPONENT portable)
if(WIN32)
  install(FILES "${package_dir}/windows/はじめにお読みください.txt" DESTINATION rotab
          COMPONENT portable)
else()
  install(FILES "${package_dir}/linux/はじめにお読みください.txt" DESTINATION rotab
          COMPONENT portable)
  # The menu entry: its Exec line gets the folder's path when the user
  # registers it (the read-me gives the command), as a desktop entry can not
  # name a program relative to itself.
  install(FILES ${package_dir}/linux/rotab.desktop DESTINATION rotab COMPONENT portable)
  # Most desktops lack Qt's translations; the program looks beside itself first.
  find_package(Qt6 QUIET COMPONENTS Core)
  set(qt_japanese ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm)
  if(EXISTS ${qt_japanese})
    install(FILES ${qt_japanese} DESTINATION rotab/translations COMPONENT portable)
  else()
    message(WARNING "${qt_japanese} not found (Debian: qt6-translations-l10n): the package's "
                    "print and file dialogs would be in English")
  endif()
endif()

set(CPACK_GENERATOR ${package_generator})
set(CPACK_PACKAGE_NAME rotab)
set(CPACK_PACKAGE_VENDOR rotab)
set(CPACK_PACKAGE_FILE_NAME rotab-${package_system})
if(PROJECT_VERSION)
  set(CPACK_PACKAGE_FILE_NAME rotab-${PROJECT_VERSION}-${package_system})
endif()
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL portable)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# The folder in the archive is "rotab" itself, whatever the archive's name.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# No debugging symbols in what users get.
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)

if(ROTAB_BUILD_TESTS)
  add_test(NAME package_contents
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-package.sh ${CMAKE_BINARY_DIR})
endif()
