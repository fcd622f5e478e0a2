# The toolkit's libraries, found once for every program. Cross-built, the toolkit keeps the image
# libraries it names (libpng, zlib) in its own prefix, outside the cross compiler's root, where
# its finder's check that each one exists would not otherwise look.
set(tevun_library_mode ${CMAKE_FIND_ROOT_PATH_MODE_LIBRARY})
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
endif()
find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl core base)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ${tevun_library_mode})
# tevun-export's: the same but the toolkit's GL library, whose GL would take the calls meant for
# Mesa's off-screen library.
set(TEVUN_TOOLKIT_LIBRARIES_WITHOUT_GL "${wxWidgets_LIBRARIES}")
list(FILTER TEVUN_TOOLKIT_LIBRARIES_WITHOUT_GL EXCLUDE REGEX "wx[^/]*_gl[-.][^/]*$")
list(LENGTH wxWidgets_LIBRARIES tevun_with_gl)
list(LENGTH TEVUN_TOOLKIT_LIBRARIES_WITHOUT_GL tevun_without_gl)
if(tevun_with_gl EQUAL tevun_without_gl)
    message(FATAL_ERROR "The toolkit's GL library is not one of its libraries: ${wxWidgets_LIBRARIES}")
endif()
# The logic's: the base library alone (with what a static toolkit's base needs of the system).
set(TEVUN_TOOLKIT_BASE_LIBRARIES "${TEVUN_TOOLKIT_LIBRARIES_WITHOUT_GL}")
list(FILTER TEVUN_TOOLKIT_BASE_LIBRARIES EXCLUDE REGEX "wx[^/]*_core[-.][^/]*$")
list(LENGTH TEVUN_TOOLKIT_BASE_LIBRARIES tevun_base_only)
if(tevun_base_only EQUAL tevun_without_gl)
    message(FATAL_ERROR "The toolkit's core library is not one of its libraries: ${wxWidgets_LIBRARIES}")
endif()
# Plain OpenGL and GLU: the `OpenGL` component (GLVND's libOpenGL) exists only on Unix systems.
find_package(OpenGL REQUIRED)
if(NOT TARGET OpenGL::GLU)
    message(FATAL_ERROR "GLU was not found")
endif()

add_library(tevun_deps INTERFACE)
# SYSTEM: the toolkit's and GTK's own headers are not held to our warning flags.
target_include_directories(tevun_deps SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tevun_deps INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tevun_deps INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tevun_deps INTERFACE ${wxWidgets_LIBRARIES} OpenGL::GL OpenGL::GLU)

# GTK itself only where the toolkit is wxGTK 3, the one port with GTK-specific code here.
include(CheckCXXSymbolExists)
set(CMAKE_REQUIRED_INCLUDES ${wxWidgets_INCLUDE_DIRS})
set(CMAKE_REQUIRED_DEFINITIONS)
foreach(definition IN LISTS wxWidgets_DEFINITIONS)
    list(APPEND CMAKE_REQUIRED_DEFINITIONS -D${definition})
endforeach()
check_cxx_symbol_exists(__WXGTK3__ wx/platform.h TEVUN_WXGTK3)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_DEFINITIONS)
if(NOT WIN32)
    find_package(PkgConfig REQUIRED)
    # tevun-export draws through Mesa's off-screen library; on Windows through the system's GL.
    pkg_check_modules(OSMESA REQUIRED osmesa)
endif()
if(TEVUN_WXGTK3)
    pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
    target_link_libraries(tevun_deps INTERFACE PkgConfig::GTK3)
    get_target_property(gtk_includes PkgConfig::GTK3 INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(PkgConfig::GTK3 PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${gtk_includes}")
endif()

# Warnings by compiler; as errors only when asked (the Makefile, CI and lint builds ask), so that
# a packager's newer compiler cannot break the build over a new warning.
option(TEVUN_WERROR "Treat compiler warnings as errors" OFF)
add_library(tevun_warnings INTERFACE)
if(MSVC)
    target_compile_options(tevun_warnings INTERFACE /W4 $<$<BOOL:${TEVUN_WERROR}>:/WX>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(tevun_warnings INTERFACE -Wall -Wextra -Wpedantic
                           $<$<BOOL:${TEVUN_WERROR}>:-Werror>)
endif()
