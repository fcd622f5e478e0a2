find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl core base)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

add_library(tevun_deps INTERFACE)
# SYSTEM: the toolkit's and GTK's own headers are not held to our warning flags.
target_include_directories(tevun_deps SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tevun_deps INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(tevun_deps INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(tevun_deps INTERFACE ${wxWidgets_LIBRARIES} OpenGL::GL OpenGL::GLU PkgConfig::GTK3)
get_target_property(gtk_includes PkgConfig::GTK3 INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::GTK3 PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${gtk_includes}")

add_library(tevun_warnings INTERFACE)
target_compile_options(tevun_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
