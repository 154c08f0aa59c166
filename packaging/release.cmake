# SPDX-License-Identifier: GPL-3.0-or-later
# The release as packaging/changelog's latest entry names it: its version must
# be the project's, and its maintainer and date go into the package, the
# manual pages and the software-centre metadata.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines ENCODING UTF-8)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^bukvoplet \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/changelog does not start with an entry: ${changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
        "packaging/changelog's latest entry is ${CMAKE_MATCH_1}, but the project's version is ${PROJECT_VERSION}")
endif()
set(changelog_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(changelog_month -1)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(BUKVOPLET_MAINTAINER "${CMAKE_MATCH_1}")
        set(changelog_day ${CMAKE_MATCH_2})
        set(changelog_year ${CMAKE_MATCH_4})
        list(FIND changelog_months ${CMAKE_MATCH_3} changelog_month)
        break()
    endif()
endforeach()
if(changelog_month EQUAL -1)
    message(FATAL_ERROR "packaging/changelog's latest entry has no trailer line with a date")
endif()
math(EXPR changelog_month "${changelog_month} + 1")
foreach(part changelog_month changelog_day)
    if(${part} LESS 10)
        set(${part} 0${${part}})
    endif()
endforeach()
set(BUKVOPLET_RELEASE_DATE ${changelog_year}-${changelog_month}-${changelog_day})

# bukvoplet_add_manpage(NAME.SECTION.in) or (NAME.LANGUAGE.SECTION.in): a
# manual page with @PROJECT_VERSION@ and @BUKVOPLET_RELEASE_DATE@ filled in,
# compressed as Debian wants it (the highest level, no name or time stamp that
# would change the bytes) and installed in its section, a translation (such
# as bukvoplet.ru.1.in) under the language's own folder as NAME.SECTION.
function(bukvoplet_add_manpage source)
    get_filename_component(page ${source} NAME_WLE)
    set(language "")
    if(page MATCHES "^(.+)\\.([a-z][a-z](_[A-Z][A-Z])?)\\.([1-9])$")
        set(language ${CMAKE_MATCH_2})
        set(page ${CMAKE_MATCH_1}.${CMAKE_MATCH_4})
    endif()
    string(REGEX MATCH "[1-9]$" section ${page})
    if(section STREQUAL "")
        message(FATAL_ERROR "${source} names no manual section")
    endif()
    set(folder man)
    set(installed "")
    if(language)
        set(folder man/${language})
        set(installed ${language}/)
    endif()
    configure_file(${source} ${folder}/${page} @ONLY)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${folder}/${page}.gz)
    find_program(GZIP gzip REQUIRED)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${GZIP} -9 -n -c ${folder}/${page} > ${folder}/${page}.gz
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${folder}/${page}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        COMMENT "Compressing the manual page ${installed}${page}")
    string(MAKE_C_IDENTIFIER "${installed}${page}" target)
    add_custom_target(manpage_${target} ALL DEPENDS ${compressed})
    include(GNUInstallDirs)
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${installed}man${section})
endfunction()
