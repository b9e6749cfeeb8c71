# Windows: what the program needs beside it to run on a PC that has nothing installed
# (the Qt DLLs and plugins, the MinGW runtime, the licences of what is bundled), and
# the portable zip and the per-user NSIS installer that carry it.
#
# The folder is flat, as Windows programs are: the program, its DLLs, gong.mp3 and the
# sound process side by side, the Qt plugins in their folders below it, where Qt looks
# for them by default.

set(_dest ${CMAKE_INSTALL_BINDIR})

# Qt's libraries and the plugins the program loads: the platform, the native style, the
# icon format, and the Media Foundation back end through which the sound process plays
# the gong (Qt Multimedia is the sound process's alone).
set(_qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Multimedia)
if(TARGET Qt6::Concurrent)
    list(APPEND _qt_libraries Qt6::Concurrent)
endif()
foreach(_lib IN LISTS _qt_libraries)
    install(FILES $<TARGET_FILE:${_lib}> DESTINATION ${_dest})
endforeach()
foreach(_plugin IN ITEMS
        platforms=Qt6::QWindowsIntegrationPlugin
        styles=Qt6::QWindowsVistaStylePlugin
        imageformats=Qt6::QICOPlugin
        multimedia=Qt6::QWindowsMediaPlugin)
    string(REPLACE "=" ";" _pair ${_plugin})
    list(GET _pair 0 _folder)
    list(GET _pair 1 _target)
    if(NOT TARGET ${_target})
        message(FATAL_ERROR "The Qt for Windows in use has no ${_target}")
    endif()
    install(FILES $<TARGET_FILE:${_target}> DESTINATION ${_dest}/${_folder})
endforeach()

# Qt's own texts in Russian (the edits' menus, the standard buttons), in translations\
# beside the program, where resources/translation.cpp looks. A .qm file is the same on every
# platform: the Debian package's, of the same Qt version, serves.
set(SCOREBOARD_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Folder with Qt's qtbase_ru.qm (scripts/install-deps.sh installs qt6-translations-l10n)")
if(NOT EXISTS ${SCOREBOARD_QT_TRANSLATIONS}/qtbase_ru.qm)
    message(FATAL_ERROR "No qtbase_ru.qm in ${SCOREBOARD_QT_TRANSLATIONS}")
endif()
install(FILES ${SCOREBOARD_QT_TRANSLATIONS}/qtbase_ru.qm DESTINATION ${_dest}/translations)

# The MinGW runtime the compiler links against.
if(MINGW)
    foreach(_dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
            OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${_path}")
            find_file(_path_${_dll} ${_dll} PATHS /usr/${CMAKE_CXX_LIBRARY_ARCHITECTURE}/lib
                /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
            set(_path ${_path_${_dll}})
        endif()
        install(FILES ${_path} DESTINATION ${_dest})
    endforeach()
endif()

# The licences: the program's typeface, and what scripts/windows.sh gathered from the
# sources of Qt and of the MinGW runtime.
install(FILES resources/fonts/LICENSE-BoardCondensed.txt DESTINATION ${_dest}/licenses)
set(SCOREBOARD_WINDOWS_LICENSES "" CACHE PATH
    "Folder with the licences of the bundled Qt and MinGW runtime")
if(SCOREBOARD_WINDOWS_LICENSES)
    install(DIRECTORY ${SCOREBOARD_WINDOWS_LICENSES}/ DESTINATION ${_dest}/licenses)
endif()

# The zip, and an installer for the user who runs it: no administrator rights, into
# %LOCALAPPDATA%\Programs, with a Start-menu entry, a desktop shortcut and an uninstaller.
# The shortcuts carry the program's Russian name, as the Linux menu entry does; the
# installer's pages are Russian on a Russian Windows and English elsewhere
# (cmake/windows/NSIS.template.in).
set(_shortcut "Табло каратэ")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
# The program lies in the installation folder itself, not in a bin folder below it.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES ${PROJECT_NAME} ${_shortcut})
set(CPACK_NSIS_STARTMENU_FOLDER ${_shortcut})
# The installer's name on its English and its Russian pages.
set(CPACK_NSIS_PACKAGE_NAME "Karate scoreboard (${_shortcut})")
# In quotes on the Russian pages: «мастер установки «Табло каратэ»».
set(CPACK_NSIS_PACKAGE_NAME_RU "«${_shortcut}»")
# The publisher shown beside it under Apps, in the installer's language.
set(CPACK_NSIS_PUBLISHER_RU "Разработчики «${_shortcut}»")
# The name under which Windows lists it among the installed programs.
set(CPACK_NSIS_DISPLAY_NAME ${_shortcut})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${PROJECT_NAME}.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.ico)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN ${PROJECT_NAME}.exe)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer: the default 32-bit stub needs a 32-bit Windows layer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$DESKTOP\\\\${_shortcut}.lnk' '$INSTDIR\\\\${PROJECT_NAME}.exe' '' '$INSTDIR\\\\${PROJECT_NAME}.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$DESKTOP\\\\${_shortcut}.lnk'")
# The installer's script: CMake's own, made per-user (see the file's head).
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows)
