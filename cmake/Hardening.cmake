# The compiler and linker flags Debian builds its own packages with, asked of dpkg-buildflags
# with every hardening feature on: fortified functions, stack protector, full RELRO, immediate
# binding (PIE is GCC's default here). Asked from the source folder, whose path the file-prefix
# map then takes out of the programs.
find_program(TEVUN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${TEVUN_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(TEVUN_HARDENING_${kind} UNIX_COMMAND "${flags}")
endforeach()
# Stack-clash and control-flow protection joined dpkg's list after Debian 12; they are asked for
# here until its dpkg-buildflags gives them itself.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    foreach(flag -fstack-clash-protection -fcf-protection)
        if(NOT flag IN_LIST TEVUN_HARDENING_CXXFLAGS)
            list(APPEND TEVUN_HARDENING_CXXFLAGS ${flag})
        endif()
    endforeach()
endif()
add_compile_options(${TEVUN_HARDENING_CPPFLAGS} ${TEVUN_HARDENING_CXXFLAGS})
add_link_options(${TEVUN_HARDENING_LDFLAGS})
