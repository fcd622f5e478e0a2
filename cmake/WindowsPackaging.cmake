# Windows: each program's icon and version resource, and the installer and the portable zip
# (target `windows-package`). The tools are in scripts/deps/package.txt.
enable_language(RC)
find_program(TEVUN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TEVUN_ICOTOOL icotool REQUIRED)

set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)

# The sizes Explorer, the taskbar and the Start menu pick from, drawn from the one SVG.
set(icon ${windows_dir}/tevun-editor.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
    set(png ${windows_dir}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_dir}
        COMMAND ${TEVUN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                ${CMAKE_CURRENT_SOURCE_DIR}/data/tevun-editor.svg
        DEPENDS data/tevun-editor.svg VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${icon}
    COMMAND ${TEVUN_ICOTOOL} --create --output=${icon} ${icon_pngs}
    DEPENDS ${icon_pngs} VERBATIM)
# One target makes it, whichever program is built first: a custom command's output named by
# two targets is made by each, and windres does not know that a resource names the icon.
add_custom_target(windows-icon DEPENDS ${icon})

# FILEVERSION wants four numbers.
set(TEVUN_FILEVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        string(APPEND TEVUN_FILEVERSION .0)
    else()
        string(APPEND TEVUN_FILEVERSION .${PROJECT_VERSION_${part}})
    endif()
endforeach()
string(REPLACE . , TEVUN_FILEVERSION_COMMAS ${TEVUN_FILEVERSION})

function(tevun_windows_resources program description)
    set(TEVUN_PROGRAM ${program})
    set(TEVUN_DESCRIPTION ${description})
    set(TEVUN_ICON ${icon})
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/version.rc.in
                   ${windows_dir}/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${windows_dir}/${program}.rc)
    # The resource is compiled after the icon is made, and again when it changes.
    set_source_files_properties(${windows_dir}/${program}.rc PROPERTIES OBJECT_DEPENDS ${icon})
    add_dependencies(${program} windows-icon)
endfunction()

tevun_windows_resources(tevun-editor "Tevun Editor")
set(programs tevun-editor)
if(TARGET tevun-export)
    tevun_windows_resources(tevun-export "Tevun Editor height-file exporter")
    list(APPEND programs tevun-export)
endif()

# The packages carry stripped copies; the build's own programs keep their symbols. The linker
# and strip alike stamp a program's header with SOURCE_DATE_EPOCH where it is set (the Makefile's
# package targets set it), else with the time of the build; the copies are made again when it
# changes, as after a new commit, even where the programs did not.
set(source_date ${windows_dir}/source-date-epoch)
add_custom_target(windows-source-date
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source_date} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake
    BYPRODUCTS ${source_date} VERBATIM)
set(staged)
foreach(program IN LISTS programs)
    set(copy ${windows_dir}/programs/${program}.exe)
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_dir}/programs
        COMMAND ${CMAKE_STRIP} -o ${copy} $<TARGET_FILE:${program}>
        DEPENDS ${program} ${source_date} VERBATIM)
    list(APPEND staged ${copy})
endforeach()

find_program(TEVUN_MAKENSIS makensis REQUIRED)
find_program(TEVUN_ZIP zip REQUIRED)
set(setup ${CMAKE_CURRENT_BINARY_DIR}/tevun-editor-${PROJECT_VERSION}-setup.exe)
set(portable ${CMAKE_CURRENT_BINARY_DIR}/tevun-editor-${PROJECT_VERSION}-windows.zip)
set(with_export)
if(TARGET tevun-export)
    set(with_export -DWITH_EXPORT)
endif()
add_custom_command(OUTPUT ${setup}
    COMMAND ${TEVUN_MAKENSIS} -V2 -WX -DVERSION=${PROJECT_VERSION} -DFILEVERSION=${TEVUN_FILEVERSION}
            -DPROGRAMS=${windows_dir}/programs -DICON=${icon} -DOUTFILE=${setup} ${with_export}
            ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/installer.nsi
    DEPENDS ${staged} ${icon} packaging/windows/installer.nsi VERBATIM)
# The zip is made by cmake/PortableZip.cmake from copies whose mode and times it sets itself.
add_custom_command(OUTPUT ${portable}
    COMMAND ${CMAKE_COMMAND} -DZIP=${TEVUN_ZIP} -DOUTPUT=${portable} -DFOLDER=${windows_dir}/zip
            "-DFILES=${staged}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PortableZip.cmake
    DEPENDS ${staged} cmake/PortableZip.cmake VERBATIM)
add_custom_target(windows-package DEPENDS ${setup} ${portable})
add_dependencies(windows-package windows-source-date)
