# The toolkit's libraries of the components named. Cross-built, the toolkit keeps the image
# libraries it names (libpng, zlib) in its own prefix, outside the cross compiler's root, where
# its finder's check that each one exists would not otherwise look.
macro(tevun_find_toolkit)
    set(tevun_library_mode ${CMAKE_FIND_ROOT_PATH_MODE_LIBRARY})
    if(CMAKE_CROSSCOMPILING)
        set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
    endif()
    find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ${tevun_library_mode})
endmacro()
tevun_find_toolkit(gl core base)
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
if(TEVUN_WXGTK3)
    find_package(PkgConfig REQUIRED)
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
