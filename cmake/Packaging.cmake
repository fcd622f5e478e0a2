# What a package carries beside the program (icons in pixel sizes, manual pages, the copyright
# file and changelog) and the Debian package itself, made by CPack's DEB generator. The tools
# are in scripts/deps/package.txt; the Makefile's builds turn this on.
if(TEVUN_SANITIZE)
    message(FATAL_ERROR "TEVUN_PACKAGE: a sanitizer build is for tests, not for packages")
endif()
find_program(TEVUN_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TEVUN_GZIP gzip REQUIRED)

set(package_dir ${CMAKE_CURRENT_BINARY_DIR}/package-files)
set(package_files)

# The pixel sizes desktops and software centres look for, drawn from the one SVG.
foreach(size 48 128 256)
    set(png ${package_dir}/icons/${size}x${size}/tevun-editor.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/icons/${size}x${size}
        COMMAND ${TEVUN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                ${CMAKE_CURRENT_SOURCE_DIR}/data/tevun-editor.svg
        DEPENDS data/tevun-editor.svg VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND package_files ${png})
endforeach()

# gzip -n: no name or time in the header, so the same text always gives the same bytes.
function(tevun_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${TEVUN_GZIP} -9 -n -c ${source} > ${output}
        DEPENDS ${source})
    set(package_files ${package_files} ${output} PARENT_SCOPE)
endfunction()

# The manual pages, written by hand: the exporter's where the exporter is built.
set(man_pages)
set(man_programs tevun-editor)
if(TARGET tevun-export)
    list(APPEND man_programs tevun-export)
endif()
foreach(program IN LISTS man_programs)
    configure_file(packaging/${program}.1.in ${package_dir}/man/${program}.1 @ONLY)
    tevun_gzip(${package_dir}/man/${program}.1 ${package_dir}/man/${program}.1.gz)
    list(APPEND man_pages ${package_dir}/man/${program}.1.gz)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Stripped as dh_strip strips Debian's own programs: CPack's strip keeps the compilers' notes in
# the .comment section, which nothing reads.
set(stripped_programs tevun-editor)
if(TARGET tevun-export)
    list(APPEND stripped_programs tevun-export)
endif()
foreach(program IN LISTS stripped_programs)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

# The changelog's latest entry is the version the package says it is.
file(STRINGS packaging/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^tevun-editor \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog begins \"${latest}\": "
                        "give version ${PROJECT_VERSION} an entry of its own")
endif()
tevun_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog ${package_dir}/changelog.gz)
install(FILES packaging/debian/copyright ${package_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tevun-editor)

add_custom_target(tevun_package_files ALL DEPENDS ${package_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tevun-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Tevun Editor project <maintainer@tevun.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for a 5 x 5 arrangement of columns in 3D")
# Lines of the extended description, as the control file wants them, under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "The Tevun Editor designs a 5 x 5 arrangement of square columns, each 0 to 19"
    "high. Every column has its own slider, and a 3D view shows the arrangement as"
    "coloured, outlined columns that you turn by dragging the mouse."
    "."
    "Designs are opened and saved as plain-text height files; four presets set"
    "every column at once, and every change of the heights can be undone."
    "."
    "A design can be exported as a PNG picture of the view, or as a closed solid"
    "for a 3D printer or another 3D program (binary STL, or OBJ with its material"
    "file). The tevun-export command writes the same pictures and meshes from a"
    "height file, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TEVUN_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TEVUN_DEB_ARCH})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(TEVUN_DEB ${CMAKE_CURRENT_BINARY_DIR}/tevun-editor_${PROJECT_VERSION}_${TEVUN_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: what dpkg-shlibdeps finds the binaries linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The package, made once as the fixture of the checks Debian's own tools make.
if(BUILD_TESTING)
    set(package_test ${CMAKE_CURRENT_SOURCE_DIR}/tests/package_test.sh)
    add_test(NAME Package.Build COMMAND ${package_test} build ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(Package.Build PROPERTIES FIXTURES_SETUP deb TIMEOUT 300)
    set(programs tevun-editor)
    if(TARGET tevun-export)
        list(APPEND programs tevun-export)
    endif()
    foreach(check lintian hardening blhc appstream desktop man depends)
        add_test(NAME Package.${check} COMMAND ${package_test} ${check} ${TEVUN_DEB} ${programs})
        set_tests_properties(Package.${check} PROPERTIES FIXTURES_REQUIRED deb TIMEOUT 300)
    endforeach()
    # The pages as man shows them, held to the README's keys and to tevun-export's own help.
    set(pages ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${package_dir}/man/tevun-editor.1)
    if(TARGET tevun-export)
        list(APPEND pages ${package_dir}/man/tevun-export.1 $<TARGET_FILE:tevun-export>)
    endif()
    add_test(NAME ManualPages.MatchTheProgram
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/manual_pages_test.sh ${pages})
    set_tests_properties(ManualPages.MatchTheProgram PROPERTIES TIMEOUT 60)
endif()
