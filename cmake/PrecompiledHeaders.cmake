# Qt's headers, parsed once per build instead of once per source: most of a compile here
# is reading them. Two sets, each built once by a holder target and reused by every
# target of its kind: the widget programs' and libraries', and the tests' (Qt Test's
# whole module header, which every test includes, brings all of Qt Core).
#
#   scoreboard_pch_holder(WIDGETS|TESTS <Qt targets>...)   the holder, in the folder of
#                                                         the targets that reuse it
#   scoreboard_precompile(WIDGETS|TESTS <targets>...)
#
# Off unless SCOREBOARD_PCH is on (scripts/test.sh turns it on): a plain build still
# finds a source that forgot an include the precompiled set would have given it.

set(scoreboard_pch_widgets
    <QApplication> <QWidget> <QPainter> <QKeyEvent> <QScreen> <QStyle> <QTimer> <QString>
    <QPointer> <QLineEdit> <QAbstractButton> <QAction> <QImage> <QFontMetrics>
    <functional> <memory> <vector>)
set(scoreboard_pch_tests ${scoreboard_pch_widgets} <QtTest/QtTest> <QSignalSpy> <QProcess>)

# A holder compiles nothing of its own; its flags and definitions must be those of the
# targets that reuse it (Qt Test's definitions name the folder), or GCC refuses the
# header: CMake has it say so (-Winvalid-pch), an error with SCOREBOARD_WERROR.
function(scoreboard_pch_holder kind)
    if(NOT SCOREBOARD_PCH)
        return()
    endif()
    string(TOLOWER ${kind} name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/pch-holder.cpp
        CONTENT "// Holds the precompiled Qt headers only.\n")
    add_library(scoreboard_pch_${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/pch-holder.cpp)
    set_target_properties(scoreboard_pch_${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(scoreboard_pch_${name} PRIVATE ${ARGN} scoreboard_warnings)
    target_precompile_headers(scoreboard_pch_${name} PRIVATE ${scoreboard_pch_${name}})
endfunction()

function(scoreboard_precompile kind)
    if(NOT SCOREBOARD_PCH)
        return()
    endif()
    string(TOLOWER ${kind} name)
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM scoreboard_pch_${name})
        # AUTOMOC's own source is empty where no header of the target declares a QObject
        # (a test includes its .moc): loading the headers for it cost seconds a target.
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(declares FALSE)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.h$")
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
                file(STRINGS ${source} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
                if(found)
                    set(declares TRUE)
                endif()
            endif()
        endforeach()
        if(NOT declares)
            get_target_property(binary_dir ${target} BINARY_DIR)
            set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
